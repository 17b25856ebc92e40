#include <unistd.h>

#include <cerrno>

#include "stream_io.h"
#include "system_calls.h"
#include "whole_transfer_posix.h"

namespace prismonth {

std::optional<std::string> ReadAll(StreamHandle stream, std::size_t maxLength) {
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t count = system_calls::read(stream, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            throw FileError::FromLastError();
        }
        if (count == 0) return text;
        if (text.size() + static_cast<std::size_t>(count) > maxLength) return std::nullopt;
        text.append(buffer, static_cast<std::size_t>(count));
    }
}

void WriteAll(StreamHandle stream, std::string_view bytes) {
    TransferWhole(
        bytes.size(),
        [&](std::size_t done, std::size_t left) { return system_calls::write(stream, bytes.data() + done, left); },
        &NoByteWritten);
}

}  // namespace prismonth
