// Which reader a palette of unknown format goes to: a text that starts as JSON does gets JSON's
// refusal, whatever follows, and every other text the refusal of the line formats.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colour_tables/palette_json.h"

namespace prismonth {
namespace {

struct AnyPaletteCase {
    const char* name;
    std::string text;
    std::string refusal;  // its start
};

const std::string kNotAnObject =
    "expected a JSON object with \"text\" and \"context\", each an object of months and colours";
const std::string kNotALinePalette = "not a palette: neither a GIMP palette";

std::vector<AnyPaletteCase> AnyPaletteCases() {
    return {
        {"EmptyArray", "[]", kNotAnObject},
        {"ArrayOfColours", "[\"#FF0000\", \"#00FF00\"]\n", kNotAnObject},
        {"ArrayOfTheTables", "\xEF\xBB\xBF \r\n\t[{\"text\": {}, \"context\": {}}]", kNotAnObject},
        {"BrokenArray", "[1,", "not valid JSON: "},
        {"EmptyObject", "  {}", kNotAnObject},
        {"Words", "hello [1]\n", kNotALinePalette},
        {"BracketAfterAComment", "; [not json]\n", "the palette holds 0 colours, not 24"},
    };
}

class AnyPalette : public ::testing::TestWithParam<AnyPaletteCase> {};

TEST_P(AnyPalette, IsRefusedByTheReaderOfItsFormat) {
    const PaletteReadResult result = ReadAnyPalette(GetParam().text);
    EXPECT_FALSE(result.IsAccepted());
    EXPECT_EQ(result.refusal.rfind(GetParam().refusal, 0), 0u) << result.refusal;
}

INSTANTIATE_TEST_SUITE_P(Texts, AnyPalette, ::testing::ValuesIn(AnyPaletteCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace prismonth
