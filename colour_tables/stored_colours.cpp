#include "stored_colours.h"

#include "bit_cast.h"

namespace prismonth {
namespace {

constexpr std::uint32_t kSignBit = 0x80000000u;
constexpr std::uint32_t kOneBits = 0x3F800000u;  // 1.0f

const StoredTable& ColumnOf(const StoredColours& stored, ColourColumn column) {
    return column == ColourColumn::Text ? stored.text : stored.context;
}

StoredTable& ColumnOf(StoredColours& stored, ColourColumn column) {
    return column == ColourColumn::Text ? stored.text : stored.context;
}

}  // namespace

StoredEntry StoredEntryAt(const StoredColours& stored, ColourSlot slot) {
    return ColumnOf(stored, slot.column).at(slot.month);
}

StoredEntry EntryOfColour(ColourValue colour) {
    const ColourEntry entry = ColourToEntry(colour);
    return {
        {BitCast<std::uint32_t>(entry.red), BitCast<std::uint32_t>(entry.green), BitCast<std::uint32_t>(entry.blue)}};
}

StoredColours StoredColoursOf(const ModuleColours& colours) {
    StoredColours stored;
    for (std::size_t index = 0; index < kSlotCount; ++index) {
        const ColourSlot slot = ListedSlot(index);
        ColumnOf(stored, slot.column).at(slot.month) = EntryOfColour(ColourAt(colours, slot));
    }
    return stored;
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

}  // namespace prismonth
