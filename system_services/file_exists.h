#pragma once

#include <string>

namespace prismonth {

// Whether the path names an existing file or folder, or, with wildcards, whether anything matches.
// With nonEmpty an entry of length 0 (an empty file, or a folder) counts as missing.
bool FileExists(const std::wstring& path, bool nonEmpty);

}  // namespace prismonth
