#pragma once

// Loading and saving the two colour tables of a module file, and copying it whole before a save.
// Only these procedures open the module file.

#include <cstdint>
#include <optional>

#include "colour_tables/colour_table.h"
#include "colour_tables/module_builds.h"
#include "colour_tables/module_image.h"
#include "native_path.h"

namespace prismonth {

class ModuleFile;

// One colour table at an absolute offset of an open module file.
MonthColours ReadColours(const ModuleFile& file, std::uint64_t offset);
void WriteColours(ModuleFile& file, std::uint64_t offset, const MonthColours& colours);

// Reads both tables of the module at path, text table first, as shown and as stored, or refuses
// it with its length when that is no known build's. Throws FileError for any failure of the file
// itself.
ModuleReading LoadModule(const NativePath& path);

// Why a save wrote nothing: the file no longer has the length of the build it was read as, so the
// build's offsets may lie in another module altogether.
struct LengthChanged {
    ModuleBuild expected = ModuleBuild::First;  // the build the colours were read from
    std::uint64_t length = 0;                   // the file's length now

    bool operator==(const LengthChanged&) const = default;
};

// Writes both tables, text table first, in place into the existing file at path: nothing once every
// byte is written, or why not a byte was. Throws FileError.
[[nodiscard]] std::optional<LengthChanged> SaveModule(const NativePath& path, ModuleBuild build,
                                                      const ModuleColours& colours);

// Whether CopyModule made its copy, or found the name taken and wrote nothing.
enum class CopyOutcome { Copied, NameTaken };

// Copies the file at path, byte for byte, to a new file at copy, and flushes the copy to the disk:
// the backup that a careful save makes first. An existing file (or folder, or link) at copy is
// never replaced. Throws FileError; a copy that fails part way is removed again, and the file at
// path is only ever read.
[[nodiscard]] CopyOutcome CopyModule(const NativePath& path, const NativePath& copy);

}  // namespace prismonth
