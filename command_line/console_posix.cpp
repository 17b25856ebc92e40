#include <unistd.h>

#include <cstdlib>

#include "console.h"
#include "module_files/stream_io.h"

namespace prismonth::cli {

void WriteOutput(std::string_view text) { WriteAll(STDOUT_FILENO, text); }

void WriteError(std::string_view text) noexcept {
    try {
        WriteAll(STDERR_FILENO, text);
    } catch (...) {  // nowhere left to report it
    }
}

std::optional<std::string> ReadInput(std::size_t maxLength) { return ReadAll(STDIN_FILENO, maxLength); }

bool PrepareTerminalColours() { return ::isatty(STDOUT_FILENO) == 1 && EnvironmentValue("TERM") != "dumb"; }

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

}  // namespace prismonth::cli
