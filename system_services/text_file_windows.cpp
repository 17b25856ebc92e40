#include <windows.h>

#include "module_file.h"
#include "text_file.h"

namespace prismonth {
namespace {

using UniqueFile = UniqueResource<detail::FileHandleTraits>;

UniqueFile Open(const NativePath& path, DWORD access, DWORD sharing, DWORD disposition) {
    const HANDLE handle =
        ::CreateFileW(path.c_str(), access, sharing, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) throw FileError::FromLastError();
    return UniqueFile(handle);
}

[[noreturn]] void Fail(DWORD number) {
    ::SetLastError(number);
    throw FileError::FromLastError();
}

}  // namespace

std::optional<std::string> ReadTextFile(const NativePath& path, std::size_t maxLength) {
    const UniqueFile file = Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    std::string text;
    char buffer[16384];
    for (;;) {
        DWORD count = 0;
        if (!::ReadFile(file.Get(), buffer, sizeof buffer, &count, nullptr)) {
            if (::GetLastError() == ERROR_BROKEN_PIPE) break;  // the writer of a pipe has finished
            throw FileError::FromLastError();
        }
        if (count == 0) break;
        if (text.size() + count > maxLength) return std::nullopt;
        text.append(buffer, count);
    }
    return text;
}

void WriteTextFile(const NativePath& path, std::string_view text) {
    UniqueFile file = Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS);
    while (!text.empty()) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(text.size() < 65536 ? text.size() : 65536);
        if (!::WriteFile(file.Get(), text.data(), chunk, &written, nullptr)) throw FileError::FromLastError();
        if (written == 0) Fail(ERROR_WRITE_FAULT);  // no progress: never loop for ever
        text.remove_prefix(written);
    }
    if (!::CloseHandle(file.Release())) throw FileError::FromLastError();
}

}  // namespace prismonth
