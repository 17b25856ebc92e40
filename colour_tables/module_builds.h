#pragma once

// The known builds of the module file: each is recognised by its exact length alone, and holds its
// two colour tables at fixed offsets.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace prismonth {

enum class ModuleBuild : std::uint8_t { First, Second };

struct ModuleLayout {
    ModuleBuild build;
    std::uint64_t length;
    std::uint64_t textTableOffset;
    std::uint64_t contextTableOffset;
};

// In the order of their numbers; the context table lies 12 bytes before the text table in both.
inline constexpr std::array<ModuleLayout, 2> kKnownBuilds{{
    {ModuleBuild::First, 344956, 227048, 226892},
    {ModuleBuild::Second, 344436, 227200, 227044},
}};

constexpr const ModuleLayout& LayoutOf(ModuleBuild build) { return kKnownBuilds[static_cast<std::size_t>(build)]; }

// The number a person sees: "build 1" or "build 2".
constexpr int BuildNumber(ModuleBuild build) { return static_cast<int>(build) + 1; }

// The build a person calls "build number", or nothing for a number no build has.
constexpr std::optional<ModuleBuild> BuildNumbered(int number) {
    for (const ModuleLayout& layout : kKnownBuilds) {
        if (BuildNumber(layout.build) == number) {
            return layout.build;
        }
    }
    return std::nullopt;
}

// The build whose length is exactly length; the whole 64-bit length takes part.
constexpr std::optional<ModuleBuild> BuildOfLength(std::uint64_t length) {
    for (const ModuleLayout& layout : kKnownBuilds) {
        if (layout.length == length) {
            return layout.build;
        }
    }
    return std::nullopt;
}

// "344957 bytes is no known build of the module (build 1 has 344956 bytes, build 2 has 344436
// bytes)": why a file of this length is refused.
std::string DescribeUnknownLength(std::uint64_t length);

}  // namespace prismonth
