#pragma once

#include <string>

namespace prismonth {

// Whether the path names an existing file or folder, or, with wildcards, whether anything matches.
// With blnNonEmpty an entry of length 0 (an empty file, or a folder) counts as missing.
bool FileExists(const std::wstring& strPath, bool blnNonEmpty);

}  // namespace prismonth
