#pragma once

#include <string>

#include "module_files/native_path.h"

#ifdef _WIN32
#include "module_files/text_encoding.h"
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

}  // namespace prismonth::cli
