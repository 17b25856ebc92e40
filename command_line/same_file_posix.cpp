#include <sys/stat.h>

#include "same_file.h"

namespace prismonth::cli {

bool IsSameFile(const NativePath& first, const NativePath& second) {
    struct stat one {};
    struct stat other {};
    return ::stat(first.c_str(), &one) == 0 && ::stat(second.c_str(), &other) == 0 && one.st_dev == other.st_dev &&
           one.st_ino == other.st_ino;
}

}  // namespace prismonth::cli
