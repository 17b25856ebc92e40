#pragma once

// Palette files, the way colour tools exchange colours: a module's 24 colours out to a file and
// back. Text in, text out; reading and writing the files is the caller's.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "colour_table.h"
#include "module_image.h"

namespace prismonth {

enum class PaletteFormat {
    Gimp,      // .gpl: GIMP, Inkscape, Krita, Aseprite, MyPaint
    PaintNet,  // .txt: Paint.NET
};

// A palette's entries, in order: the 12 text colours January to December, then the 12 context
// colours.
inline constexpr std::size_t kPaletteColourCount = 2 * kMonthCount;

// Palettes are a few hundred bytes: a file longer than this is no palette, and is not read whole.
inline constexpr std::size_t kPaletteMaxBytes = 1024 * 1024;

struct PaletteReadResult {
    std::optional<ModuleColours> colours;  // the 24 colours, when the palette is taken
    std::string refusal;                   // otherwise why not, as a sentence fragment for a message
    std::size_t line = 0;                  // the refused line, counted from 1; 0 for the whole palette

    bool Taken() const { return colours.has_value(); }
};

// The whole palette file. moduleName is the module file's name in UTF-8; it names the palette.
std::string WritePalette(PaletteFormat format, const ModuleColours& colours, std::string_view moduleName);

// The colours of a palette in either format, told apart by the content. A palette of any other
// number of colours than 24, or with a line that is neither a colour nor one the format allows,
// is refused.
PaletteReadResult ReadPalette(std::string_view text);

// The refusal of a file longer than kPaletteMaxBytes, and of a palette of count colours, worded
// as ReadPalette's refusals are.
PaletteReadResult RefuseLongPalette();
PaletteReadResult RefuseColourCount(std::size_t count);

}  // namespace prismonth
