#pragma once

// The colours of a module held in memory as its bytes: read from a whole file's contents, and
// written into them exactly as a save writes the file, touching only the two colour tables.
// Nothing here opens a file.

#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "colour_table.h"
#include "module_builds.h"
#include "module_colours.h"
#include "stored_colours.h"

namespace prismonth {

// Why a module's bytes were refused: no known build has their length.
struct UnknownLength {
    std::uint64_t length = 0;

    bool operator==(const UnknownLength&) const = default;
};

// A module's colours as shown, and as stored: the two differ where an entry is out of range or a
// float that no save would write (stored_colours.h).
struct ModuleContents {
    ModuleBuild build = ModuleBuild::First;
    ModuleColours colours;
    StoredColours stored;

    bool operator==(const ModuleContents&) const = default;
};

// The build and the colours of a module's bytes, or why they were refused.
using ModuleReading = std::variant<ModuleContents, UnknownLength>;

ModuleReading ReadModuleImage(std::span<const std::byte> module);

// Stores colours in the two tables of module, in place, and gives the build it took them for. A
// module of an unknown length is refused and left as it was.
std::variant<ModuleBuild, UnknownLength> WriteModuleImage(std::span<std::byte> module, const ModuleColours& colours);

// A copy of module with colours in its two tables and every other byte as it was.
std::variant<std::vector<std::byte>, UnknownLength> ModuleImageWith(std::span<const std::byte> module,
                                                                    const ModuleColours& colours);

}  // namespace prismonth
