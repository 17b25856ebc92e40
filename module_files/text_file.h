#pragma once

// Small files read and written whole, such as palettes. Every failure throws FileError.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "file_error.h"
#include "native_path.h"

namespace prismonth {

// The file's bytes, or nothing when it is longer than maxLength, which is then not read.
std::optional<std::string> ReadTextFile(const NativePath& path, std::size_t maxLength);

// Creates the file, or replaces what it held, and writes text into it.
void WriteTextFile(const NativePath& path, std::string_view text);

}  // namespace prismonth
