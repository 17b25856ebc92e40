#pragma once

// Whole reads and writes on an open file, pipe or stream: every loop that moves bytes to the end
// of a handle is this one. Every failure throws FileError.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "module_file.h"

namespace prismonth {

// A file descriptor, or a Windows HANDLE.
using StreamHandle = FileHandle;

// Everything up to the end of the stream (for a pipe: until its writer has finished), or nothing
// once it holds more than maxLength bytes.
std::optional<std::string> ReadAll(StreamHandle stream, std::size_t maxLength);

// All of bytes, in as many writes as the stream takes; a write that takes nothing is a failure,
// never a loop for ever.
void WriteAll(StreamHandle stream, std::string_view bytes);

}  // namespace prismonth
