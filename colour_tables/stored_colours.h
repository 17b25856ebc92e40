#pragma once

// What a module stores for each of its 24 colours, bit for bit: the three floats of each entry.
// A colour shows its entry as the nearest screen colour (ComponentToByte), which hides what the
// module really holds when a component is no finite number from 0 to 1: 2.0 shows as 255, -1.0
// and NaN as 0. Every face tells such entries apart with these, says what they hold, and counts a
// change by the bytes a write would store, so that a colour written over such an entry counts
// even where it shows the same.

#include <cstdint>
#include <string>
#include <vector>

#include "colour_table.h"
#include "module_colours.h"

namespace prismonth {

// Both tables of a module as stored, beside the colours they show (ModuleContents).
struct StoredColours {
    StoredTable text{};
    StoredTable context{};

    bool operator==(const StoredColours&) const = default;
};

StoredEntry StoredEntryAt(const StoredColours& stored, ColourSlot slot);

// What a save stores for colour: the entry of EncodeColourTable.
StoredEntry EntryOfColour(ColourValue colour);

// What a save stores for all 24 colours.
StoredColours StoredColoursOf(const ModuleColours& colours);

// Whether the bits are a float from 0 to 1, either zero and the subnormals included. Not a
// number, the infinities, anything negative but -0 and anything above 1 are not.
bool IsComponentInRange(std::uint32_t bits);
bool IsEntryInRange(const StoredEntry& entry);

// The slots whose entry holds a component out of range, in the order the colours are listed
// (ListedSlot): the text column, January first, then the context column.
std::vector<ColourSlot> OutOfRangeSlots(const StoredColours& stored);

// The slots whose stored bytes a save of colours would change, in the same order. A slot whose
// colour is unchanged still counts when its entry is not what a save stores for that colour: out
// of range, or a float that is no byte over 255.
std::vector<ColourSlot> SlotsChangedBy(const StoredColours& stored, const ModuleColours& colours);

// "2, NaN, -1": the entry's red, green and blue, each in nine significant digits at most
// (FloatText), "NaN", "infinity" or "-infinity". The same text in every locale.
std::string DescribeStoredEntry(const StoredEntry& entry);

}  // namespace prismonth
