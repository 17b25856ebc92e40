#include "message_box.h"

#include <string>

namespace prismonth {

void ShowMessage(HWND owner, std::wstring_view text, MessageIcon icon) {
    const std::wstring prompt(text);
    ::MessageBoxW(owner, prompt.c_str(), kApplicationTitle, MB_OK | static_cast<UINT>(icon));
}

}  // namespace prismonth
