#pragma once

#include <cstddef>
#include <string>

namespace prismonth {

// A file's path as the platform's own file functions take it: UTF-16 for the W functions on
// Windows, bytes elsewhere. Kept to a plain string so that no path library comes with it.
#ifdef _WIN32
using NativePath = std::wstring;
#else
using NativePath = std::string;
#endif

// The last part of a path, the file's own name: what follows the last separator, which is '\\',
// '/' or a drive's ':' on Windows and '/' elsewhere. Paths in UTF-8 and UTF-16 alike.
template <class Char>
std::basic_string<Char> FileNameOf(const std::basic_string<Char>& path) {
#ifdef _WIN32
    constexpr Char kSeparators[] = {Char('\\'), Char('/'), Char(':'), Char()};
#else
    constexpr Char kSeparators[] = {Char('/'), Char()};
#endif
    const std::size_t separator = path.find_last_of(kSeparators);
    return separator == std::basic_string<Char>::npos ? path : path.substr(separator + 1);
}

}  // namespace prismonth
