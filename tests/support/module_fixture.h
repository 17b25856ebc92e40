#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "colour_tables/colour_conversion.h"
#include "colour_tables/module_builds.h"
#include "colour_tables/module_image.h"

namespace prismonth::test_support {

using Bytes = std::vector<std::byte>;
using FloatTable = std::array<float, 36>;  // red, green, blue of each month in turn

// A folder of its own for one test, removed with everything in it afterwards.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

Bytes SeededBytes(std::size_t length, std::uint32_t seed);
FloatTable SeededComponents(std::uint32_t seed, float low, float high);

void PutFloats(Bytes& image, std::uint64_t offset, const FloatTable& table);
FloatTable GetFloats(const Bytes& image, std::uint64_t offset);

// The table of twelve colours, one a month, as a save writes it: each component's byte over 255
// in double precision, then the nearest float.
FloatTable TableOfColours(const std::array<ColourValue, 12>& colours);

// The build that a person calls "build 1" or "build 2"; tests are parameterised by that number.
ModuleBuild BuildNumbered(int number);

// A module image of a known build: seeded bytes with the given tables at the build's offsets.
Bytes MakeModuleImage(ModuleBuild build, std::uint32_t seed, const FloatTable& text, const FloatTable& context);

// Two entries that no save writes, each with a component out of range, put into image of build as
// the bytes of their floats, written out here: January's text stores 2, NaN and -1 (shown as
// #FF0000), December's context 1, +infinity and 1e-45, the least float above 0 (shown as #FFFF00).
void PutOutOfRangeEntries(Bytes& image, ModuleBuild build);

// What LoadModule reads from the module at path; empty when it refuses the file's length.
std::optional<ModuleContents> LoadedContents(const std::filesystem::path& path);

// A path of exactly `length` characters in folder, ending in name: one folder between them, made
// here, whose name makes up the difference.
std::filesystem::path PathOfLength(const std::filesystem::path& folder, std::size_t length,
                                   const std::filesystem::path& name);

void WriteWholeFile(const std::filesystem::path& path, const Bytes& bytes);
Bytes ReadWholeFile(const std::filesystem::path& path);

}  // namespace prismonth::test_support
