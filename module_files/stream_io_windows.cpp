#include <windows.h>

#include "stream_io.h"

namespace prismonth {

std::optional<std::string> ReadAll(StreamHandle stream, std::size_t maxLength) {
    std::string text;
    char buffer[16384];
    for (;;) {
        DWORD count = 0;
        if (!::ReadFile(stream, buffer, sizeof buffer, &count, nullptr)) {
            if (::GetLastError() == ERROR_BROKEN_PIPE) return text;  // the writer of a pipe has finished
            throw FileError::FromLastError();
        }
        if (count == 0) return text;
        if (text.size() + count > maxLength) return std::nullopt;
        text.append(buffer, count);
    }
}

void WriteAll(StreamHandle stream, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(bytes.size() < 65536 ? bytes.size() : 65536);
        if (!::WriteFile(stream, bytes.data(), chunk, &written, nullptr)) throw FileError::FromLastError();
        if (written == 0) {
            ::SetLastError(ERROR_WRITE_FAULT);
            throw FileError::FromLastError();
        }
        bytes.remove_prefix(written);
    }
}

}  // namespace prismonth
