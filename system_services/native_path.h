#pragma once

#include <string>

namespace prismonth {

// A file's path as the platform's own file functions take it: UTF-16 for the W functions on
// Windows, bytes elsewhere. Kept to a plain string so that no path library comes with it.
#ifdef _WIN32
using NativePath = std::wstring;
#else
using NativePath = std::string;
#endif

}  // namespace prismonth
