#include "slot_names.h"

#include "colour_tables/ascii_text.h"
#include "colour_tables/colour_text.h"
#include "colour_tables/month_names.h"
#include "failure.h"

namespace prismonth::cli {
namespace {

std::optional<ColourColumn> ParseColumn(std::string_view text) {
    const std::string column = LowerCase(text);
    for (const ColourColumn each : kColourColumns) {
        if (column == ColumnKey(each)) return each;
    }
    // The palettes' names call the context colours "menu".
    if (column == "menu") return ColourColumn::Context;
    return std::nullopt;
}

}  // namespace

Assignment ParseAssignment(const std::string& argument) {
    const std::size_t equals = argument.find('=');
    const std::string_view slotText = std::string_view(argument).substr(0, equals);
    const std::size_t dot = slotText.find('.');
    std::optional<std::size_t> month;
    std::optional<ColourColumn> column;
    if (equals != std::string::npos && dot != std::string_view::npos) {
        month = ParseMonth(slotText.substr(0, dot));
        column = ParseColumn(slotText.substr(dot + 1));
    }
    if (!month || !column) {
        throw UsageFailure(argument,
                           "expected SLOT=COLOUR, the slot as MONTH.text or MONTH.context, such as "
                           "january.text=#1E90FF, jan.context=#FFF or 1.text=30,144,255");
    }
    const std::optional<ColourValue> colour = ParseColourText(std::string_view(argument).substr(equals + 1));
    if (!colour) {
        throw UsageFailure(argument,
                           "expected a colour as #RRGGBB, RRGGBB, #RGB, rgb(r, g, b), \"r g b\" or "
                           "r,g,b with numbers from 0 to 255");
    }
    return {{*column, *month}, *colour};
}

std::string SlotName(ColourSlot slot) {
    return LowerCase(kEnglishMonthNames[slot.month]).append(".").append(ColumnKey(slot.column));
}

std::string DescribeOutOfRange(const ModuleContents& module, ColourSlot slot) {
    return SlotName(slot) + ": stored " + DescribeStoredEntry(StoredEntryAt(module.stored, slot)) + ", shown as " +
           FormatColourHex(ColourAt(module.colours, slot));
}

}  // namespace prismonth::cli
