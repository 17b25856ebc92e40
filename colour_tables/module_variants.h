#pragma once

#include <array>
#include <cstdint>

namespace prismonth {

// One known build of the module file: its exact length and where its two colour tables lie.
struct ModuleVariant {
    std::int32_t lngFileLen;
    std::int32_t lngTextOffset;
    std::int32_t lngContextOffset;
};

// The table of known builds, indexed from 1 as the window's state counts them.
class ModuleVariants {
public:
    static constexpr int kFirst = 1;
    static constexpr int kLast = 2;
    static constexpr int kNone = 0;      // nothing identified yet
    static constexpr int kUnknown = -1;  // a length that matches no build

    // The two builds this program knows.
    static ModuleVariants Known();

    // The index of the build whose length is exactly fileLength, or kUnknown.
    int Identify(std::uint64_t fileLength) const;

    // The build at a 1-based index; throws std::out_of_range for any other index.
    const ModuleVariant& operator()(int index) const;

private:
    std::array<ModuleVariant, kLast - kFirst + 1> rows_{};
};

}  // namespace prismonth
