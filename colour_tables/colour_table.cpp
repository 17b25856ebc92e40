#include "colour_table.h"

#include <cstdint>
#include <limits>

#include "bit_cast.h"

namespace prismonth {
namespace {

constexpr std::size_t kComponentCount = kMonthCount * 3;
using ComponentArray = std::array<float, kComponentCount>;  // red, green, blue of each month in turn

static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559);

// The byte order is fixed by the file, not by the host.
std::uint32_t LoadLittleEndian(const std::byte* bytes) {
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) {
        bits = (bits << 8) | std::to_integer<std::uint32_t>(bytes[i]);
    }
    return bits;
}

float LoadLittleEndianFloat(const std::byte* bytes) { return BitCast<float>(LoadLittleEndian(bytes)); }

void StoreLittleEndianFloat(float value, std::byte* bytes) {
    auto bits = BitCast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<std::byte>(bits & 0xFFu);
        bits >>= 8;
    }
}

}  // namespace

MonthColours DecodeColourTable(std::span<const std::byte, kColourTableBytes> bytes) {
    ComponentArray components{};
    for (std::size_t i = 0; i < kComponentCount; ++i) {
        components[i] = LoadLittleEndianFloat(&bytes[4 * i]);
    }
    MonthColours colours{};
    for (std::size_t m = 0; m < kMonthCount; ++m) {
        colours[m] = EntryToColour({components[3 * m], components[3 * m + 1], components[3 * m + 2]});
    }
    return colours;
}

ColourTableBytes EncodeColourTable(const MonthColours& colours) {
    ComponentArray components{};
    for (std::size_t m = 0; m < kMonthCount; ++m) {
        const ColourEntry entry = ColourToEntry(colours[m]);
        components[3 * m] = entry.red;
        components[3 * m + 1] = entry.green;
        components[3 * m + 2] = entry.blue;
    }
    ColourTableBytes bytes{};
    for (std::size_t i = 0; i < kComponentCount; ++i) {
        StoreLittleEndianFloat(components[i], &bytes[4 * i]);
    }
    return bytes;
}

StoredTable DecodeStoredTable(std::span<const std::byte, kColourTableBytes> bytes) {
    StoredTable table{};
    for (std::size_t month = 0; month < kMonthCount; ++month) {
        for (std::size_t component = 0; component < 3; ++component) {
            table[month].components[component] = LoadLittleEndian(&bytes[12 * month + 4 * component]);
        }
    }
    return table;
}

}  // namespace prismonth
