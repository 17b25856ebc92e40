#include "file_exists.h"

#include <windows.h>

#include "module_files/unique_handle.h"

namespace prismonth {

bool FileExists(const std::wstring& path) {
    WIN32_FIND_DATAW found{};
    const UniqueHandle<HANDLE, &::FindClose, -1> search(::FindFirstFileW(path.c_str(), &found));
    if (!search) {
        return false;
    }
    return found.cFileName[0] != L'\0';
}

}  // namespace prismonth
