// The JSON palette as a script writes it and as import reads it: which texts count as JSON, what
// is refused, and the line a refusal names.

#include "colour_tables/palette_json.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/sample_colours.h"

namespace prismonth {
namespace {

// The sample's 24 colours as a JSON palette, written out by hand.
const char* const kSampleTables = R"("text": {
    "january": "#0000C8", "february": "#010AC9", "march": "#0214CA", "april": "#031ECB",
    "may": "#0428CC", "june": "#0532CD", "july": "#063CCE", "august": "#0746CF",
    "september": "#0850D0", "october": "#095AD1", "november": "#0A64D2", "december": "#0B6ED3"
  },
  "context": {
    "january": "#FF0064", "february": "#FE0164", "march": "#FD0464", "april": "#FC0964",
    "may": "#FB1064", "june": "#FA1964", "july": "#F92464", "august": "#F83164",
    "september": "#F74064", "october": "#F65164", "november": "#F56464", "december": "#F47964"
  })";

std::string Palette(const std::string& before = "", const std::string& after = "") {
    return "{\n  " + before + kSampleTables + after + "\n}\n";
}

TEST(JsonPalette, TheSampleWrittenByHandIsTaken) {
    const PaletteReadResult result = ReadJsonPalette(Palette("\"file\": \"x.prx\", \"build\": 2,\n  "));
    ASSERT_TRUE(result.IsAccepted()) << result.refusal;
    EXPECT_TRUE(*result.colours == test_support::SampleColours());
    EXPECT_EQ(result.line, 0u);
}

TEST(JsonPalette, LooksLikeJsonWhenTheFirstCharacterPastJsonsOwnSpaceIsABraceOrABracket) {
    const struct {
        std::string text;
        bool json;
    } cases[] = {
        {"{", true},           {" \t\r\n{}", true}, {"\xEF\xBB\xBF{}", true}, {"\xEF\xBB\xBF\n  {}", true},
        {"", false},           {" \n", false},      {"\f{}", false},  // a form feed is white space to C, not to JSON
        {"\v{}", false},       {"[{}]", true},      {" \n[", true},           {"GIMP Palette\n{", false},
        {"\xEF\xBB{}", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LooksLikeJson(c.text), c.json) << '"' << c.text << '"';
    }
    // Import goes by the same test: what does not look like JSON is read as a GIMP or Paint.NET palette.
    EXPECT_TRUE(ReadAnyPalette(" \xEF\xBB\xBF" + Palette()).refusal.rfind("not a palette", 0) == 0);
    EXPECT_TRUE(ReadAnyPalette("\xEF\xBB\xBF\r\n" + Palette()).IsAccepted());
}

struct RefusedCase {
    const char* name;
    std::string text;
    std::string refusal;  // the refusal starts with it
    std::size_t line;     // 0: the whole palette, or no place in it
};

std::ostream& operator<<(std::ostream& out, const RefusedCase& c) { return out << c.name; }

std::vector<RefusedCase> RefusedCases() {
    const std::string structure =
        "expected a JSON object with \"text\" and \"context\", each an object of months and colours";
    const std::string may = "\"may\": \"#0428CC\", ";
    std::string withoutMay = Palette();
    withoutMay.erase(withoutMay.find(may), may.size());
    std::string marsh = Palette();
    marsh.replace(marsh.find("\"march\""), 7, "\"marsh\"");
    return {
        // A syntax error names the line that holds it.
        {"SyntaxOnTheFirstLine", "{,", "not valid JSON: parse error at line 1, column 2", 1},
        {"SyntaxAtALinesStart", "{\n,\n}", "not valid JSON: parse error at line 2, column 1", 2},
        // After a value of every kind, which the search for the error's place passes over.
        {"SyntaxAfterEveryKindOfValue",
         "{\"a\": null, \"b\": true, \"c\": -1, \"d\": 1, \"e\": 1.5, \"f\": \"x\", \"g\": [], \"h\": {}, ,}",
         "not valid JSON: parse error at line 1, column 79", 1},
        {"SyntaxOnALaterLine", "{\n  \"text\": {},\n  ,\n}", "not valid JSON: parse error at line 3, column 3", 3},
        {"SyntaxAfterTheTables", Palette("", ",\n  x"), "not valid JSON: parse error at line 12, column 3", 12},
        {"EndsTooSoon", "{\n  \"text\": {\n", "not valid JSON: parse error at line 3, column 1", 3},
        // A line break inside a string is refused on the line where the string started.
        {"LineBreakInAString", "{\"te\nxt\": {}}", "not valid JSON: parse error at line 2, column 0", 1},
        // What has no place in the text: a number too large, and the whole palette's faults.
        {"NumberTooLarge", Palette("\"build\": 1e309,\n  "), "not valid JSON: number overflow parsing '1e309'", 0},
        {"ArrayAtTheTop", "[" + Palette() + "]", structure, 0},
        {"TextIsAnArray", "{\n  \"text\": [],\n  \"context\": {}\n}", structure, 0},
        {"ContextIsAString", "{\"text\": {}, \"context\": \"#FFFFFF\"}", structure, 0},
        {"ContextMissing", "{\n  \"text\": {}\n}", structure, 0},
        {"NoTables", "{}", structure, 0},
        {"ElevenMonths", withoutMay, "the palette holds 23 colours, not 24", 0},
        {"UnknownMonth", marsh, "text.marsh: no such month", 0},
        {"TooLong", std::string(kPaletteMaxBytes + 1, ' '), "not a palette: longer than 1024 KiB", 0},
    };
}

class JsonRefusal : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(JsonRefusal, SaysWhyAndOnWhichLine) {
    const PaletteReadResult result = ReadJsonPalette(GetParam().text);
    EXPECT_FALSE(result.IsAccepted());
    EXPECT_EQ(result.refusal.substr(0, GetParam().refusal.size()), GetParam().refusal) << result.refusal;
    EXPECT_EQ(result.line, GetParam().line) << result.refusal;
}

INSTANTIATE_TEST_SUITE_P(Malformed, JsonRefusal, ::testing::ValuesIn(RefusedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace prismonth
