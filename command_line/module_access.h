#pragma once

// The module file, read and written as the window does, with every failure a Failure that names
// the path.

#include <string>

#include "module_files/module_tables.h"

namespace prismonth::cli {

// A module of a known build; any other length is refused, naming the known ones.
ModuleContents LoadKnownModule(const std::string& path);

// Writes all 24 colours in place; refused when the file's length no longer is the build's.
void SaveKnownModule(const std::string& path, ModuleBuild build, const ModuleColours& colours);

}  // namespace prismonth::cli
