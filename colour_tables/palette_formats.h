#pragma once

// What the two palette formats share, and each format's reader and writer.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ascii_text.h"
#include "colour_conversion.h"
#include "module_image.h"

namespace prismonth::palette {

// One line of a palette file, without its line break (LF or CR LF), numbered from 1.
struct Line {
    std::size_t number;
    std::string_view text;
};

// The file's lines, after a UTF-8 byte order mark if there is one.
std::vector<Line> SplitLines(std::string_view text);

// A whole number in decimal: std::to_string's result, in a fraction of the code it inlines.
std::string Decimal(std::size_t value);

// The module's name as it may stand in a palette: valid UTF-8 (any invalid byte becomes U+FFFD),
// with no control character, and no ':' (Krita cuts a name at one).
std::string CleanName(std::string_view name);

// The entries of a palette, in order, or the line that stops it from being read.
struct Entries {
    std::vector<ColourValue> colours;
    std::size_t refusedLine = 0;
    std::string refusal;  // set with refusedLine
};

bool IsGimpHeader(std::string_view trimmedLine);
Entries ReadGimp(const std::vector<Line>& lines);
std::string WriteGimp(const ModuleColours& colours, std::string_view moduleName);

bool LooksLikePaintNet(std::string_view trimmedLine);
Entries ReadPaintNet(const std::vector<Line>& lines);
std::string WritePaintNet(const ModuleColours& colours, std::string_view moduleName);

}  // namespace prismonth::palette
