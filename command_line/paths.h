#pragma once

#include <string>

#include "system_services/native_path.h"

#ifdef _WIN32
#include "system_services/text_encoding.h"
#endif

namespace prismonth::cli {

// A path from the command line (UTF-8) as the platform's file functions take it.
inline NativePath ToNativePath(const std::string& path) {
#ifdef _WIN32
    return WidenUtf8(path);
#else
    return path;
#endif
}

// The last part of a path: the file's own name.
inline std::string FileNameOf(const std::string& path) {
#ifdef _WIN32
    const std::size_t slash = path.find_last_of("\\/:");
#else
    const std::size_t slash = path.find_last_of('/');
#endif
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace prismonth::cli
