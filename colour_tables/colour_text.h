#pragma once

// Colours as people write them: the hex codes of colour tools and web pages, and plain numbers.

#include <optional>
#include <string>
#include <string_view>

#include "colour_conversion.h"

namespace prismonth {

// "#RRGGBB" in upper-case hex.
std::string FormatColourHex(ColourValue colour);

// "#RRGGBB (r, g, b)", the hex code and the three decimal components.
std::string DescribeColour(ColourValue colour);

// A colour from text, with white space around it allowed: "#RRGGBB", "RRGGBB", "#RGB",
// "rgb(r, g, b)", "r g b" or "r,g,b", hex in either case, components 0 to 255. Nothing for any
// other text.
std::optional<ColourValue> ParseColourText(std::string_view text);

}  // namespace prismonth
