#include "stored_colours.h"

#include <cstdio>
#include <cstdlib>

#include "bit_cast.h"

namespace prismonth {
namespace {

constexpr std::uint32_t kSignBit = 0x80000000u;
constexpr std::uint32_t kOneBits = 0x3F800000u;       // 1.0f
constexpr std::uint32_t kExponentBits = 0x7F800000u;  // all ones: infinity or not-a-number

std::uint32_t LoadLittleEndian(const std::byte* bytes) {
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | std::to_integer<std::uint32_t>(bytes[i]);
    return bits;
}

const StoredTable& ColumnOf(const StoredColours& stored, ColourColumn column) {
    return column == ColourColumn::Text ? stored.text : stored.context;
}

std::string DescribeComponent(std::uint32_t bits) {
    if ((bits & kExponentBits) == kExponentBits) {
        if ((bits & ~(kSignBit | kExponentBits)) != 0) return "NaN";
        return (bits & kSignBit) != 0 ? "-infinity" : "infinity";
    }
    const float value = BitCast<float>(bits);
    // The fewest digits that read back as the same float; nine always do.
    char text[32] = {};
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value && ((bits & kSignBit) != 0) == (text[0] == '-')) break;
    }
    std::string described(text);
    // A locale other than "C" may have written a decimal comma.
    for (char& c : described) {
        if (c == ',') c = '.';
    }
    return described;
}

}  // namespace

StoredTable DecodeStoredTable(std::span<const std::byte, kColourTableBytes> bytes) {
    StoredTable table{};
    for (std::size_t month = 0; month < kMonthCount; ++month) {
        for (std::size_t component = 0; component < 3; ++component) {
            table[month].components[component] = LoadLittleEndian(&bytes[12 * month + 4 * component]);
        }
    }
    return table;
}

StoredEntry StoredEntryAt(const StoredColours& stored, ColourSlot slot) {
    return ColumnOf(stored, slot.column).at(slot.month);
}

StoredEntry EntryOfColour(ColourValue colour) {
    const ColourEntry entry = ColourToEntry(colour);
    return {
        {BitCast<std::uint32_t>(entry.red), BitCast<std::uint32_t>(entry.green), BitCast<std::uint32_t>(entry.blue)}};
}

bool IsComponentInRange(std::uint32_t bits) { return bits <= kOneBits || bits == kSignBit; }

bool IsEntryInRange(const StoredEntry& entry) {
    for (const std::uint32_t bits : entry.components) {
        if (!IsComponentInRange(bits)) return false;
    }
    return true;
}

std::vector<ColourSlot> OutOfRangeSlots(const StoredColours& stored) {
    std::vector<ColourSlot> slots;
    for (std::size_t index = 0; index < kSlotCount; ++index) {
        if (!IsEntryInRange(StoredEntryAt(stored, ListedSlot(index)))) slots.push_back(ListedSlot(index));
    }
    return slots;
}

std::vector<ColourSlot> SlotsChangedBy(const StoredColours& stored, const ModuleColours& colours) {
    std::vector<ColourSlot> slots;
    for (std::size_t index = 0; index < kSlotCount; ++index) {
        const ColourSlot slot = ListedSlot(index);
        if (StoredEntryAt(stored, slot) != EntryOfColour(ColourAt(colours, slot))) slots.push_back(slot);
    }
    return slots;
}

std::string DescribeStoredEntry(const StoredEntry& entry) {
    return DescribeComponent(entry.components[0]) + ", " + DescribeComponent(entry.components[1]) + ", " +
           DescribeComponent(entry.components[2]);
}

}  // namespace prismonth
