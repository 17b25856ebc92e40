#pragma once

// The names that the command line gives the 24 colours: MONTH.COLUMN, as in january.text,
// jan.context or 1.text.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "colour_tables/colour_conversion.h"
#include "colour_tables/module_colours.h"
#include "colour_tables/module_image.h"

namespace prismonth::cli {

struct Assignment {
    ColourSlot slot;
    ColourValue colour = 0;
};

// "SLOT=COLOUR", the colour in any form that ParseColourText takes. Throws a usage Failure that
// names the argument and what is wrong with it.
Assignment ParseAssignment(const std::string& argument);

// "january.text": how a slot is named in what this tool prints.
std::string SlotName(ColourSlot slot);

// "january.text: stored 2, NaN, -1, shown as #FF0000": what a slot of the module holds, and the
// colour that this tool shows, exports and would write back for it.
std::string DescribeOutOfRange(const ModuleContents& module, ColourSlot slot);

}  // namespace prismonth::cli
