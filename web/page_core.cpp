// What the page asks of the core, as plain C functions on the module's memory: the page copies
// bytes and text in through prismonth_buffer, and reads text back through prismonth_text. The core
// holds the one editing model of the page: the open module's build, its colours and their history.
// A colour's index is its place among the 24 listed colours, the 12 text colours January first,
// then the 12 context colours.

#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "colour_tables/colour_text.h"
#include "colour_tables/editing_model.h"
#include "colour_tables/module_image.h"
#include "colour_tables/palette.h"
#include "colour_tables/palette_json.h"

namespace prismonth {
namespace {

std::string text;    // the last text a call gave the page
EditingModel model;  // the module the page edits

std::string_view View(const char* data, std::size_t size) { return {data, size}; }

bool IsListedIndex(std::size_t index) { return index < kPaletteColourCount; }

}  // namespace
}  // namespace prismonth

using namespace prismonth;

extern "C" {

// A block of size bytes for the page to fill, or null. The page frees it with prismonth_free.
EMSCRIPTEN_KEEPALIVE void* prismonth_buffer(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }
EMSCRIPTEN_KEEPALIVE void prismonth_free(void* block) { std::free(block); }

EMSCRIPTEN_KEEPALIVE const char* prismonth_text() { return text.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t prismonth_text_size() { return text.size(); }

EMSCRIPTEN_KEEPALIVE std::size_t prismonth_month_count() { return kMonthCount; }

// The index of a month's colour in the text (0) or the context (1) column.
EMSCRIPTEN_KEEPALIVE std::size_t prismonth_listed_index(int column, std::size_t month) {
    return ListedIndex({column == 0 ? ColourColumn::Text : ColourColumn::Context, month});
}

// The index an arrow key moves to from index: move 0 is Up, 1 Down, 2 Left, 3 Right.
EMSCRIPTEN_KEEPALIVE std::size_t prismonth_index_after(std::size_t index, int move) {
    if (!IsListedIndex(index) || move < 0 || move > 3) return index;
    return ListedIndex(SlotAfter(ListedSlot(index), static_cast<GridMove>(move)));
}

// The palette file type at position (in the order lists offer them) into the text as
// "extension program", and 1; 0 past the last.
EMSCRIPTEN_KEEPALIVE int prismonth_palette_type(std::size_t position) {
    if (position >= kPaletteFileTypes.size()) return 0;
    const PaletteFileType& type = kPaletteFileTypes[position];
    text = std::string(type.extension) + ' ' + std::string(type.program);
    return 1;
}

// The build number of a module of this length, 1 or 2, or 0 with the refusal in the text.
EMSCRIPTEN_KEEPALIVE int prismonth_identify(double length) {
    const std::optional<ModuleBuild> build = BuildOfLength(static_cast<std::uint64_t>(length));
    if (!build) {
        text = DescribeUnknownLength(static_cast<std::uint64_t>(length));
        return 0;
    }
    return BuildNumber(*build);
}

// Opens a module's bytes for editing in place of the last one: its build number, or 0 for a length
// no build has, which leaves the open module as it was.
EMSCRIPTEN_KEEPALIVE int prismonth_open_module(const std::byte* module, std::size_t size) {
    const ModuleReading reading = ReadModuleImage(std::span(module, size));
    const ModuleContents* contents = std::get_if<ModuleContents>(&reading);
    if (contents == nullptr) return 0;
    model.Load(contents->build, contents->colours);
    return BuildNumber(contents->build);
}

// The open module's colour at index, as 0x00BBGGRR.
EMSCRIPTEN_KEEPALIVE std::uint32_t prismonth_colour(std::size_t index) {
    return IsListedIndex(index) ? model.Colour(ListedSlot(index)) : 0;
}

// One step of the history: 1 when the colour at index changed, 0 when it was already so.
EMSCRIPTEN_KEEPALIVE int prismonth_set_colour(std::size_t index, std::uint32_t colour) {
    return IsListedIndex(index) && model.SetColour(ListedSlot(index), colour);
}

EMSCRIPTEN_KEEPALIVE int prismonth_can_undo() { return model.CanUndo(); }
EMSCRIPTEN_KEEPALIVE int prismonth_can_redo() { return model.CanRedo(); }
EMSCRIPTEN_KEEPALIVE int prismonth_undo() { return model.Undo(); }
EMSCRIPTEN_KEEPALIVE int prismonth_redo() { return model.Redo(); }

// The open module's colours into the two tables of a module's bytes, in place, as a save writes
// them: its build number, or 0 when the bytes have no known build's length.
EMSCRIPTEN_KEEPALIVE int prismonth_write_module(std::byte* module, std::size_t size) {
    const auto written = WriteModuleImage(std::span(module, size), model.Colours());
    const ModuleBuild* build = std::get_if<ModuleBuild>(&written);
    return build == nullptr ? 0 : BuildNumber(*build);
}

// The open module's palette, in the format at position of the file types, into the text; the
// module's name goes into the palette.
EMSCRIPTEN_KEEPALIVE int prismonth_write_palette(std::size_t position, const char* name, std::size_t nameSize) {
    if (position >= kPaletteFileTypes.size() || !model.IsLoaded()) return 0;
    text = WriteAnyPalette(kPaletteFileTypes[position].format, model.Colours(), std::string(View(name, nameSize)),
                           *model.Build());
    return 1;
}

// The longest palette that is read: the page hands over one byte more of a longer file.
EMSCRIPTEN_KEEPALIVE std::size_t prismonth_palette_limit() { return kPaletteMaxBytes; }

// Imports a palette of any format as one step of the history: how many colours it changed, or -1
// with the refusal in the text.
EMSCRIPTEN_KEEPALIVE int prismonth_import_palette(const char* palette, std::size_t size) {
    const PaletteReadResult result = ReadAnyPalette(View(palette, size));
    if (!result.IsAccepted()) {
        text = result.refusal;
        return -1;
    }
    int changed = 0;
    for (std::size_t index = 0; index < kPaletteColourCount; ++index) {
        const ColourSlot slot = ListedSlot(index);
        changed += ColourAt(*result.colours, slot) != model.Colour(slot);
    }
    model.SetColours(*result.colours);
    return changed;
}

// The colour a text names, as the window's paste reads it, or -1.
EMSCRIPTEN_KEEPALIVE int prismonth_parse_colour(const char* colourText, std::size_t size) {
    const std::optional<ColourValue> colour = ParseColourText(View(colourText, size));
    return colour ? static_cast<int>(*colour) : -1;
}

// "#RRGGBB" into the text.
EMSCRIPTEN_KEEPALIVE void prismonth_format_colour(std::uint32_t colour) { text = FormatColourHex(colour); }

}  // extern "C"
