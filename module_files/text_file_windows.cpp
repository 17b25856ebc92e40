#include <windows.h>

#include "module_file.h"
#include "stream_io.h"
#include "text_file.h"

namespace prismonth {
namespace {

UniqueFileHandle Open(const NativePath& path, DWORD access, DWORD sharing, DWORD disposition) {
    const HANDLE handle =
        ::CreateFileW(path.c_str(), access, sharing, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) throw FileError::FromLastError();
    return UniqueFileHandle(handle);
}

}  // namespace

std::optional<std::string> ReadTextFile(const NativePath& path, std::size_t maxLength) {
    const UniqueFileHandle file = Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    return ReadAll(file.Get(), maxLength);
}

void WriteTextFile(const NativePath& path, std::string_view text) {
    UniqueFileHandle file = Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS);
    WriteAll(file.Get(), text);
    if (!::CloseHandle(file.Release())) throw FileError::FromLastError();
}

}  // namespace prismonth
