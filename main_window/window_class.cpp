#include "window_class.h"

#include <iterator>

namespace prismonth {

bool IsWindowClass(HWND window, const wchar_t* name) {
    wchar_t className[32] = {};
    ::GetClassNameW(window, className, static_cast<int>(std::size(className)));
    return ::lstrcmpiW(className, name) == 0;
}

}  // namespace prismonth
