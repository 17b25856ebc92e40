#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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

// One month's entry as stored: the bits of its red, green and blue floats.
struct StoredEntry {
    std::array<std::uint32_t, 3> components{};

    bool operator==(const StoredEntry&) const = default;
};

using StoredTable = std::array<StoredEntry, kMonthCount>;

// The table as it is stored, bit for bit, beside the colours it shows (stored_colours.h).
StoredTable DecodeStoredTable(std::span<const std::byte, kColourTableBytes> bytes);

}  // namespace prismonth
