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

// The month is checked: a slot past December throws std::out_of_range.
constexpr ColourValue& ColourAt(ModuleColours& colours, ColourSlot slot) {
    return ColumnOf(colours, slot.column).at(slot.month);
}

constexpr ColourValue ColourAt(const ModuleColours& colours, ColourSlot slot) {
    return ColumnOf(colours, slot.column).at(slot.month);
}

}  // namespace prismonth
