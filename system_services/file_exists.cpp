#include "file_exists.h"

#include <windows.h>

#include "module_files/unique_resource.h"

namespace prismonth {

namespace {

struct FindHandleTraits {
    using Handle = HANDLE;
    static Handle Empty() noexcept { return INVALID_HANDLE_VALUE; }
    static void Release(Handle handle) noexcept { ::FindClose(handle); }
};

}  // namespace

bool FileExists(const std::wstring& path) {
    WIN32_FIND_DATAW found{};
    const UniqueResource<FindHandleTraits> search(::FindFirstFileW(path.c_str(), &found));
    if (!search) {
        return false;
    }
    return found.cFileName[0] != L'\0';
}

}  // namespace prismonth
