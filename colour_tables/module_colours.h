#pragma once

// The 24 colours of a module, and how one of them is named: its column and its month.

#include <array>
#include <cstddef>
#include <string_view>

#include "colour_table.h"

namespace prismonth {

// The text colours and the context/options menu colours.
struct ModuleColours {
    MonthColours text{};
    MonthColours context{};

    bool operator==(const ModuleColours&) const = default;
};

enum class ColourColumn { Text, Context };

// In the order the module's colours are listed: text first.
inline constexpr std::array<ColourColumn, 2> kColourColumns{ColourColumn::Text, ColourColumn::Context};

// The colours of both columns together.
inline constexpr std::size_t kSlotCount = kColourColumns.size() * kMonthCount;

// "text" or "context": the column's name where scripts meet it, as the JSON palette's key and in
// the command line's slots.
constexpr std::string_view ColumnKey(ColourColumn column) { return column == ColourColumn::Text ? "text" : "context"; }

// One of the 24 colours: its column and its month, 0 (January) to 11.
struct ColourSlot {
    ColourColumn column = ColourColumn::Text;
    std::size_t month = 0;

    bool operator==(const ColourSlot&) const = default;
};

constexpr MonthColours& ColumnOf(ModuleColours& colours, ColourColumn column) {
    return column == ColourColumn::Text ? colours.text : colours.context;
}

constexpr const MonthColours& ColumnOf(const ModuleColours& colours, ColourColumn column) {
    return column == ColourColumn::Text ? colours.text : colours.context;
}

// The slot at index 0 to 23 of the colours listed in order: the twelve text colours, January
// first, then the twelve context colours.
constexpr ColourSlot ListedSlot(std::size_t index) {
    return {index < kMonthCount ? ColourColumn::Text : ColourColumn::Context, index % kMonthCount};
}

// The index from 0 to 23 of a slot among the colours listed in order: ListedSlot's inverse.
constexpr std::size_t ListedIndex(ColourSlot slot) {
    return (slot.column == ColourColumn::Text ? 0 : kMonthCount) + slot.month;
}

// The 24 colours as they are shown, a grid of the months down and the two columns across, and the
// moves between them that the arrow keys make.
enum class GridMove { Up, Down, Left, Right };

// The slot a move leads to: Up and Down by month, Left and Right between the columns. The edges of
// the grid hold.
constexpr ColourSlot SlotAfter(ColourSlot slot, GridMove move) {
    switch (move) {
    case GridMove::Up:
        if (slot.month > 0) --slot.month;
        break;
    case GridMove::Down:
        if (slot.month + 1 < kMonthCount) ++slot.month;
        break;
    case GridMove::Left: slot.column = ColourColumn::Text; break;
    case GridMove::Right: slot.column = ColourColumn::Context; break;
    }
    return slot;
}

// The month is checked: a slot past December throws std::out_of_range.
constexpr ColourValue& ColourAt(ModuleColours& colours, ColourSlot slot) {
    return ColumnOf(colours, slot.column).at(slot.month);
}

constexpr ColourValue ColourAt(const ModuleColours& colours, ColourSlot slot) {
    return ColumnOf(colours, slot.column).at(slot.month);
}

}  // namespace prismonth
