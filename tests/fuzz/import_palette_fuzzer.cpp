// prismonth-cli's palette reading on any text, exactly as import chooses between JSON and the
// other formats. What it takes must read back the same once written in each format the tool
// exports; what it refuses, it says why; no exception may escape.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "colour_tables/palette.h"
#include "colour_tables/palette_json.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace prismonth;
    using fuzz::Require;
    const std::string_view text = fuzz::TextOf(data, size);
    const PaletteReadResult result = ReadAnyPalette(text);
    if (!result.IsAccepted()) {
        Require(!result.refusal.empty(), "a refused palette says why");
        return 0;
    }
    for (const ColourValue colour : result.colours->text) Require(colour <= 0xFFFFFFu, "colours are 24-bit");
    for (const ColourValue colour : result.colours->context) Require(colour <= 0xFFFFFFu, "colours are 24-bit");

    // The module's file name is any bytes too: the end of the input.
    const std::string name(text.substr(text.size() - std::min<std::size_t>(text.size(), 40)));
    const std::string exports[] = {
        WriteJsonPalette(*result.colours, name, size % 2 == 0 ? ModuleBuild::First : ModuleBuild::Second),
        WritePalette(PaletteFormat::Gimp, *result.colours, name),
        WritePalette(PaletteFormat::PaintNet, *result.colours, name),
    };
    for (const std::string& written : exports) {
        const PaletteReadResult again = ReadAnyPalette(written);
        Require(again.IsAccepted(), "an exported palette is taken by import", again.refusal);
        Require(*again.colours == *result.colours, "an exported palette reads as the colours it was written from",
                written);
    }
    return 0;
}
