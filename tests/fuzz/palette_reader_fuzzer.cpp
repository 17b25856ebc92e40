// The palette reader on any text: format detection, GIMP and Paint.NET. What it takes must read
// back the same once written in either format, under any module name; what it refuses, it says
// why, and names a line that the text has.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "colour_tables/palette.h"
#include "fuzz_support.h"

namespace {

using prismonth::fuzz::Require;

// The lines that SplitLines can number: one more than the line breaks, at the most.
std::size_t LineCount(std::string_view text) {
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace prismonth;
    const std::string_view text = fuzz::TextOf(data, size);
    const PaletteReadResult result = ReadPalette(text);
    if (!result.IsAccepted()) {
        Require(!result.refusal.empty(), "a refused palette says why");
        if (result.line != 0) {
            Require(result.line <= LineCount(text), "a refusal names a line the text has", result.refusal);
            Require(result.refusal.rfind("line " + std::to_string(result.line) + ": ", 0) == 0,
                    "a refusal of a line starts with its number", result.refusal);
        }
        return 0;
    }
    Require(result.refusal.empty() && result.line == 0, "a palette that is taken has no refusal");
    for (const ColourValue colour : result.colours->text) Require(colour <= 0xFFFFFFu, "colours are 24-bit");
    for (const ColourValue colour : result.colours->context) Require(colour <= 0xFFFFFFu, "colours are 24-bit");

    // The module's name is any bytes too: the start of the input.
    const std::string_view name = text.substr(0, std::min<std::size_t>(text.size(), 40));
    for (const PaletteFormat format : {PaletteFormat::Gimp, PaletteFormat::PaintNet}) {
        const std::string written = WritePalette(format, *result.colours, name);
        const PaletteReadResult again = ReadPalette(written);
        Require(again.IsAccepted(), "a palette written from what was read is taken", again.refusal);
        Require(*again.colours == *result.colours, "a palette written from what was read reads the same");
    }
    return 0;
}
