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

}  // namespace prismonth::cli
