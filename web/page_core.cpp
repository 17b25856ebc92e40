// What the page asks of the core, as plain C functions on the module's memory: the page copies
// bytes and text in through prismonth_buffer, and reads text back through prismonth_text.
// Colours travel as 24 numbers, the 12 text colours January first, then the 12 context colours.

#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "colour_tables/colour_text.h"
#include "colour_tables/module_image.h"
#include "colour_tables/palette.h"
#include "colour_tables/palette_json.h"

namespace prismonth {
namespace {

std::string text;  // the last text a call gave the page

ModuleColours ColoursFrom(const std::uint32_t* values) {
    ModuleColours colours;
    for (std::size_t index = 0; index < kPaletteColourCount; ++index) {
        ColourAt(colours, ListedSlot(index)) = values[index];
    }
    return colours;
}

void StoreColours(const ModuleColours& colours, std::uint32_t* values) {
    for (std::size_t index = 0; index < kPaletteColourCount; ++index) {
        values[index] = ColourAt(colours, ListedSlot(index));
    }
}

std::string_view View(const char* data, std::size_t size) { return {data, size}; }

}  // namespace
}  // namespace prismonth

using namespace prismonth;

extern "C" {

// A block of size bytes for the page to fill, or null. The page frees it with prismonth_free.
EMSCRIPTEN_KEEPALIVE void* prismonth_buffer(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }
EMSCRIPTEN_KEEPALIVE void prismonth_free(void* block) { std::free(block); }

EMSCRIPTEN_KEEPALIVE const char* prismonth_text() { return text.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t prismonth_text_size() { return text.size(); }

// The build number of a module of this length, 1 or 2, or 0 with the refusal in the text.
EMSCRIPTEN_KEEPALIVE int prismonth_identify(double length) {
    const std::optional<ModuleBuild> build = BuildOfLength(static_cast<std::uint64_t>(length));
    if (!build) {
        text = DescribeUnknownLength(static_cast<std::uint64_t>(length));
        return 0;
    }
    return BuildNumber(*build);
}

// The 24 colours of a module's bytes into colours; the build number, or 0 for a length no build has.
EMSCRIPTEN_KEEPALIVE int prismonth_read_module(const std::byte* module, std::size_t size, std::uint32_t* colours) {
    const ModuleReading reading = ReadModuleImage(std::span(module, size));
    const ModuleContents* contents = std::get_if<ModuleContents>(&reading);
    if (contents == nullptr) return 0;
    StoreColours(contents->colours, colours);
    return BuildNumber(contents->build);
}

// The colours into the two tables of the module's bytes, in place, as a save writes them.
EMSCRIPTEN_KEEPALIVE int prismonth_write_module(std::byte* module, std::size_t size, const std::uint32_t* colours) {
    const auto written = WriteModuleImage(std::span(module, size), ColoursFrom(colours));
    const ModuleBuild* build = std::get_if<ModuleBuild>(&written);
    return build == nullptr ? 0 : BuildNumber(*build);
}

// The palette file in format 0 (GIMP), 1 (Paint.NET) or 2 (JSON) into the text; build is the
// module's build number, which the JSON palette names.
EMSCRIPTEN_KEEPALIVE void prismonth_write_palette(int format, const std::uint32_t* colours, const char* name,
                                                  std::size_t nameSize, int build) {
    const ModuleColours moduleColours = ColoursFrom(colours);
    const std::string moduleName(View(name, nameSize));
    if (format == 2) {
        text = WriteJsonPalette(moduleColours, moduleName, BuildNumbered(build).value_or(ModuleBuild::First));
    } else {
        text = WritePalette(format == 1 ? PaletteFormat::PaintNet : PaletteFormat::Gimp, moduleColours, moduleName);
    }
}

// The longest palette that is read: the page hands over one byte more of a longer file.
EMSCRIPTEN_KEEPALIVE std::size_t prismonth_palette_limit() { return kPaletteMaxBytes; }

// A palette of any format into colours: 1 when taken, 0 with the refusal in the text.
EMSCRIPTEN_KEEPALIVE int prismonth_read_palette(const char* palette, std::size_t size, std::uint32_t* colours) {
    const PaletteReadResult result = ReadAnyPalette(View(palette, size));
    if (!result.IsAccepted()) {
        text = result.refusal;
        return 0;
    }
    StoreColours(*result.colours, colours);
    return 1;
}

// The colour a text names, as the window's paste reads it, or -1.
EMSCRIPTEN_KEEPALIVE int prismonth_parse_colour(const char* colourText, std::size_t size) {
    const std::optional<ColourValue> colour = ParseColourText(View(colourText, size));
    return colour ? static_cast<int>(*colour) : -1;
}

// "#RRGGBB" into the text.
EMSCRIPTEN_KEEPALIVE void prismonth_format_colour(std::uint32_t colour) { text = FormatColourHex(colour); }

}  // extern "C"
