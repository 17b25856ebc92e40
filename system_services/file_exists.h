#pragma once

#include <string>

namespace prismonth {

// Whether the path names an existing file or folder, or, with wildcards, whether anything matches.
bool FileExists(const std::wstring& path);

}  // namespace prismonth
