#pragma once

// Palette files, the way colour tools exchange colours: a module's 24 colours out to a file and
// back. Text in, text out; reading and writing the files is the caller's.

#include <array>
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
    Json,      // .json: for scripts (palette_json.h)
};

// A palette format as the file choosers, the page's list and the command line's --format offer it.
struct PaletteFileType {
    PaletteFormat format;
    std::string_view extension;  // of its files, without the dot: also the format's name on the command line
    std::string_view program;    // whose format it is, as the lists of file types name it
};

// Every format, in the order every list offers them.
inline constexpr std::array<PaletteFileType, 3> kPaletteFileTypes{{
    {PaletteFormat::Gimp, "gpl", "GIMP"},
    {PaletteFormat::PaintNet, "txt", "Paint.NET"},
    {PaletteFormat::Json, "json", "JSON"},
}};

// A palette's entries, in order: the 12 text colours January to December, then the 12 context
// colours.
inline constexpr std::size_t kPaletteColourCount = 2 * kMonthCount;

// Palettes are a few hundred bytes: a file longer than this is no palette, and is not read whole.
inline constexpr std::size_t kPaletteMaxBytes = 1024 * 1024;

struct PaletteReadResult {
    std::optional<ModuleColours> colours;  // the 24 colours, when the palette is accepted
    std::string refusal;                   // otherwise why not, as a sentence fragment for a message
    std::size_t line = 0;                  // the refused line, counted from 1; 0 for the whole palette

    bool IsAccepted() const { return colours.has_value(); }
};

// The whole palette file in the GIMP or the Paint.NET format; the JSON palette names the module's
// build too, and is WriteJsonPalette's. moduleName is the module file's name in UTF-8; it names the
// palette.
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
