#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "console.h"
#include "system_services/file_error.h"

namespace prismonth::cli {
namespace {

bool WriteAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t count = ::write(descriptor, text.data(), text.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

}  // namespace

void WriteOutput(std::string_view text) {
    if (!WriteAll(STDOUT_FILENO, text)) throw FileError::FromLastError();
}

void WriteError(std::string_view text) noexcept { WriteAll(STDERR_FILENO, text); }

std::optional<std::string> ReadInput(std::size_t maxLength) {
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            throw FileError::FromLastError();
        }
        if (count == 0) return text;
        if (text.size() + static_cast<std::size_t>(count) > maxLength) return std::nullopt;
        text.append(buffer, static_cast<std::size_t>(count));
    }
}

bool PrepareTerminalColours() { return ::isatty(STDOUT_FILENO) == 1 && EnvironmentValue("TERM") != "dumb"; }

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

}  // namespace prismonth::cli
