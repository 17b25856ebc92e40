#pragma once

#include "module_files/native_path.h"

namespace prismonth::cli {

// Whether both paths name one existing file, whatever their spelling (links included).
bool IsSameFile(const NativePath& first, const NativePath& second);

}  // namespace prismonth::cli
