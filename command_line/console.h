#pragma once

// The standard streams, as the platform has them: bytes on POSIX and in Windows pipes and files,
// UTF-16 on a Windows console, so that any file name shows as it is.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace prismonth::cli {

// UTF-8 text (or a palette's bytes) to standard output. Throws FileError.
void WriteOutput(std::string_view text);

// UTF-8 text to standard error. A failure here has nowhere left to be reported, and is ignored.
void WriteError(std::string_view text) noexcept;

// All of standard input, or nothing when it holds more than maxLength bytes. Throws FileError.
std::optional<std::string> ReadInput(std::size_t maxLength);

// Whether standard output is a terminal, and then makes it show 24-bit colour escapes (Windows
// consoles need virtual-terminal processing turned on; false when they refuse it).
bool PrepareTerminalColours();

// The value of an environment variable, empty when it is not set.
std::string EnvironmentValue(const char* name);

}  // namespace prismonth::cli
