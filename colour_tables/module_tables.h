#pragma once

// What the program knows of the module file and how it moves the two colour tables between the
// file and memory. Only these procedures open the module file.

#include <cstdint>
#include <optional>

#include "colour_conversion.h"
#include "colour_table.h"
#include "module_image.h"
#include "module_variants.h"
#include "system_services/native_path.h"

namespace prismonth {

class ModuleFile;

struct LoadedModule {
    int variant = ModuleVariants::kNone;  // index into the known builds
    ModuleColours colours;
};

// One colour table at an absolute offset of an open module file.
MonthColours ReadColours(const ModuleFile& file, std::uint64_t offset);
void WriteColours(ModuleFile& file, std::uint64_t offset, const MonthColours& colours);

// Reads both tables of the module at path, text table first. Empty when the file's length is no
// known build. Throws FileError for any failure of the file itself.
std::optional<LoadedModule> LoadModule(const NativePath& path, const ModuleVariants& variants);

enum class SaveOutcome {
    Saved,
    LengthChanged,  // the file no longer has the build's length: nothing was written
};

// Writes both tables, text table first, in place into the existing file at path. Throws FileError.
SaveOutcome SaveModule(const NativePath& path, const ModuleVariant& variant,
                       const ModuleColours& colours);

}  // namespace prismonth
