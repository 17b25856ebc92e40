#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "colour_conversion.h"

namespace prismonth {

inline constexpr std::size_t kMonthCount = 12;

// One colour table as stored in the module: for each month red, green and blue as little-endian
// IEEE-754 single-precision floats, January first.
inline constexpr std::size_t kColourTableBytes = kMonthCount * 3 * 4;
using ColourTableBytes = std::array<std::byte, kColourTableBytes>;

// The colours of one table, indexed by month 0 (January) to 11 (December).
using MonthColours = std::array<ColourValue, kMonthCount>;

MonthColours DecodeColourTable(std::span<const std::byte, kColourTableBytes> bytes);
ColourTableBytes EncodeColourTable(const MonthColours& colours);

}  // namespace prismonth
