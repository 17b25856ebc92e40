#include "colour_tables/palette.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/module_fixture.h"
#include "support/quantised_module.h"
#include "support/sample_colours.h"

namespace prismonth {
namespace {

using test_support::Rgb;

unsigned Red(ColourValue c) { return c & 0xFFu; }
unsigned Green(ColourValue c) { return (c >> 8) & 0xFFu; }
unsigned Blue(ColourValue c) { return (c >> 16) & 0xFFu; }

ModuleColours Sample() { return test_support::SampleColours(); }

std::vector<ColourValue> SampleEntries() {
    const ModuleColours sample = Sample();
    std::vector<ColourValue> entries(sample.text.begin(), sample.text.end());
    entries.insert(entries.end(), sample.context.begin(), sample.context.end());
    return entries;
}

const char* const kSampleGimp =
    "GIMP Palette\n"
    "Name: vshmain.prx\n"
    "Columns: 12\n"
    "#\n"
    "  0   0 200\tJanuary-text\n"
    "  1  10 201\tFebruary-text\n"
    "  2  20 202\tMarch-text\n"
    "  3  30 203\tApril-text\n"
    "  4  40 204\tMay-text\n"
    "  5  50 205\tJune-text\n"
    "  6  60 206\tJuly-text\n"
    "  7  70 207\tAugust-text\n"
    "  8  80 208\tSeptember-text\n"
    "  9  90 209\tOctober-text\n"
    " 10 100 210\tNovember-text\n"
    " 11 110 211\tDecember-text\n"
    "255   0 100\tJanuary-menu\n"
    "254   1 100\tFebruary-menu\n"
    "253   4 100\tMarch-menu\n"
    "252   9 100\tApril-menu\n"
    "251  16 100\tMay-menu\n"
    "250  25 100\tJune-menu\n"
    "249  36 100\tJuly-menu\n"
    "248  49 100\tAugust-menu\n"
    "247  64 100\tSeptember-menu\n"
    "246  81 100\tOctober-menu\n"
    "245 100 100\tNovember-menu\n"
    "244 121 100\tDecember-menu\n";

const char* const kSamplePaintNet =
    "; Paint.NET palette: the month colours of vshmain.prx\r\n"
    "; 12 text colours, January to December, then 12 context menu colours\r\n"
    "FF0000C8\r\nFF010AC9\r\nFF0214CA\r\nFF031ECB\r\nFF0428CC\r\nFF0532CD\r\n"
    "FF063CCE\r\nFF0746CF\r\nFF0850D0\r\nFF095AD1\r\nFF0A64D2\r\nFF0B6ED3\r\n"
    "FFFF0064\r\nFFFE0164\r\nFFFD0464\r\nFFFC0964\r\nFFFB1064\r\nFFFA1964\r\n"
    "FFF92464\r\nFFF83164\r\nFFF74064\r\nFFF65164\r\nFFF56464\r\nFFF47964\r\n";

TEST(PaletteWriting, GimpPaletteIsWrittenExactly) {
    EXPECT_EQ(WritePalette(PaletteFormat::Gimp, Sample(), "vshmain.prx"), kSampleGimp);
}

TEST(PaletteWriting, PaintNetPaletteIsWrittenExactly) {
    EXPECT_EQ(WritePalette(PaletteFormat::PaintNet, Sample(), "vshmain.prx"), kSamplePaintNet);
}

struct NameCase {
    const char* moduleName;
    const char* nameLine;
};

std::ostream& operator<<(std::ostream& out, const NameCase& c) { return out << '"' << c.moduleName << '"'; }

class PaletteNames : public ::testing::TestWithParam<NameCase> {};

// The Name line stays one line of valid UTF-8 that every reader takes whole.
TEST_P(PaletteNames, NameLineHoldsTheModulesNameCleaned) {
    const std::string text = WritePalette(PaletteFormat::Gimp, Sample(), GetParam().moduleName);
    const std::size_t start = text.find('\n') + 1;
    EXPECT_EQ(text.substr(start, text.find('\n', start) - start), GetParam().nameLine);
    EXPECT_TRUE(ReadPalette(text).IsAccepted());
}

INSTANTIATE_TEST_SUITE_P(
    Cleaned, PaletteNames,
    ::testing::Values(NameCase{"vshmain.prx", "Name: vshmain.prx"}, NameCase{"a:b:c.prx", "Name: abc.prx"},
                      NameCase{"two\nlines\r.prx", "Name: twolines.prx"}, NameCase{"tab\there", "Name: tabhere"},
                      NameCase{"Gr\xC3\xBC\xC3\x9F"
                               "e \xE2\x80\x94 \xF0\x9F\x8E\xA8.prx",
                               "Name: Gr\xC3\xBC\xC3\x9F"
                               "e \xE2\x80\x94 \xF0\x9F\x8E\xA8.prx"},
                      NameCase{"bad\xFF\xC3(.prx", "Name: bad\xEF\xBF\xBD\xEF\xBF\xBD(.prx"},
                      NameCase{"overlong\xC0\xAF", "Name: overlong\xEF\xBF\xBD\xEF\xBF\xBD"}, NameCase{"", "Name: "}));

// At the edges of what UTF-8 allows: each invalid byte becomes one U+FFFD.
#define REPLACED "\xEF\xBF\xBD"
INSTANTIATE_TEST_SUITE_P(
    Utf8Edges, PaletteNames,
    ::testing::Values(NameCase{"\xC2\xA9 \xDF\xBF.prx", "Name: \xC2\xA9 \xDF\xBF.prx"},  // U+00A9, U+07FF
                      NameCase{"\xC1\xBF.prx", "Name: " REPLACED REPLACED ".prx"},       // U+007F, overlong
                      NameCase{"\xE0\xA0\x80.prx", "Name: \xE0\xA0\x80.prx"},            // U+0800
                      NameCase{"\xE0\x9F\xBF.prx", "Name: " REPLACED REPLACED REPLACED ".prx"},
                      NameCase{"\xED\x9F\xBF \xEE\x80\x80.prx", "Name: \xED\x9F\xBF \xEE\x80\x80.prx"},
                      NameCase{"\xED\xA0\x80.prx", "Name: " REPLACED REPLACED REPLACED ".prx"},  // U+D800
                      NameCase{"\xED\xBF\xBF.prx", "Name: " REPLACED REPLACED REPLACED ".prx"},  // U+DFFF
                      NameCase{"\xEF\x80\x80 \xEF\xBF\xBF.prx", "Name: \xEF\x80\x80 \xEF\xBF\xBF.prx"},
                      NameCase{"\xF0\x90\x80\x80.prx", "Name: \xF0\x90\x80\x80.prx"},  // U+10000
                      NameCase{"\xF0\x8F\xBF\xBF.prx", "Name: " REPLACED REPLACED REPLACED REPLACED ".prx"},
                      NameCase{"\xF4\x8F\xBF\xBF.prx", "Name: \xF4\x8F\xBF\xBF.prx"},  // U+10FFFF
                      NameCase{"\xF4\x90\x80\x80.prx", "Name: " REPLACED REPLACED REPLACED REPLACED ".prx"},
                      NameCase{"\xF5\x80\x80\x80.prx", "Name: " REPLACED REPLACED REPLACED REPLACED ".prx"},
                      NameCase{"\xE6\x9C(.prx", "Name: " REPLACED REPLACED "(.prx"},
                      // A name that ends in a character of two, three and four bytes, whole or cut short.
                      NameCase{"caf\xC3\xA9", "Name: caf\xC3\xA9"}, NameCase{"\xE6\x9C\x88", "Name: \xE6\x9C\x88"},
                      NameCase{"x\xF0\x9F\x8E\xA8", "Name: x\xF0\x9F\x8E\xA8"},
                      NameCase{"cut\xE6\x9C", "Name: cut" REPLACED REPLACED},
                      NameCase{"cut\xF0\x9F\x8E", "Name: cut" REPLACED REPLACED REPLACED},
                      // Around the control characters: U+001F and U+007F go, a space and '~' stay.
                      NameCase{"a\x1F b\x7F~.prx", "Name: a b~.prx"}));
#undef REPLACED

// A name is read to its own end, never past it into the text beyond, here the rest of a character.
TEST(PaletteNames, ANameCutShortInsideACharacterEndsThere) {
    const std::string_view whole = "cut\xE6\x9C\x88 and more";
    const std::string text = WritePalette(PaletteFormat::Gimp, Sample(), whole.substr(0, 5));
    EXPECT_EQ(text.substr(0, text.find('\n', 13) + 1), "GIMP Palette\nName: cut\xEF\xBF\xBD\xEF\xBF\xBD\n");
    const std::string paintNet = WritePalette(PaletteFormat::PaintNet, Sample(), whole.substr(0, 4));
    EXPECT_EQ(paintNet.substr(0, paintNet.find('\n') + 1),
              "; Paint.NET palette: the month colours of cut\xEF\xBF\xBD\r\n");
}

// The first line after "GIMP Palette" that starts with a letter and holds a colon is a header,
// passed over; any other is read as a colour.
TEST(GimpHeaderLines, AreToldFromColoursByTheirFirstCharacter) {
    std::string entries;
    for (int i = 0; i < 24; ++i) entries.append("1 2 3\n");
    const std::string badLine = "line 2: expected three numbers from 0 to 255";
    const struct {
        const char* line;
        const char* refusal;  // "" when the palette is taken
        std::size_t refusedLine;
    } cases[] = {
        {"Name: x", "", 0},
        {"A: the first capital", "", 0},
        {"Z: the last capital", "", 0},
        {"a: the first small letter", "", 0},
        {"z:", "", 0},
        {"@: before A", badLine.c_str(), 2},
        {"[: after Z", badLine.c_str(), 2},
        {"`: before a", badLine.c_str(), 2},
        {"{: after z", badLine.c_str(), 2},
        {"Name without a colon", badLine.c_str(), 2},
        {"4 5 6 Name: a colour", "the palette holds 25 colours, not 24", 0},
    };
    for (const auto& c : cases) {
        const PaletteReadResult result = ReadPalette("GIMP Palette\n" + std::string(c.line) + "\n" + entries);
        EXPECT_EQ(result.refusal, c.refusal) << c.line;
        EXPECT_EQ(result.line, c.refusedLine) << c.line;
        EXPECT_EQ(result.IsAccepted(), std::string(c.refusal).empty()) << c.line;
    }
}

// A palette's text made from the sample's 24 entries, one line each, in a case's own way.
using EntryLine = std::function<std::string(std::size_t index, ColourValue colour)>;

std::string MakeText(std::string_view head, const EntryLine& entry, std::string_view lineBreak = "\n") {
    std::string text(head);
    const std::vector<ColourValue> entries = SampleEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        text.append(entry(i, entries[i])).append(lineBreak);
    }
    return text;
}

std::string Numbers(ColourValue c, const char* apart = " ") {
    return std::to_string(Red(c)) + apart + std::to_string(Green(c)) + apart + std::to_string(Blue(c));
}

std::string Hex(ColourValue c, bool lower = false) {
    const char* digits = lower ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string text;
    for (const unsigned value : {Red(c), Green(c), Blue(c)}) {
        text.push_back(digits[value >> 4]);
        text.push_back(digits[value & 0xFu]);
    }
    return text;
}

std::string WithCrLf(std::string text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') out.push_back('\r');
        out.push_back(c);
    }
    return out;
}

struct ReadCase {
    std::string name;
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const ReadCase& c) { return out << c.name; }

std::vector<ReadCase> TakenPalettes() {
    const std::string gimpHead = "GIMP Palette\nName: x\nColumns: 12\n#\n";
    return {
        {"GimpAsWritten", kSampleGimp},
        {"GimpCrLf", WithCrLf(kSampleGimp)},
        {"GimpWithBom", std::string("\xEF\xBB\xBF") + kSampleGimp},
        {"GimpBomAndCrLf", "\xEF\xBB\xBF" + WithCrLf(kSampleGimp)},
        {"GimpTabsAndNoNames", MakeText(gimpHead, [](std::size_t, ColourValue c) { return Numbers(c, "\t"); })},
        {"GimpAnyNames", MakeText(gimpHead,
                                  [](std::size_t i, ColourValue c) {
                                      return Numbers(c) + "  Dark blue, no. " + std::to_string(i) + " \xE2\x80\x94 #1";
                                  })},
        {"GimpCommentsAndBlankLines",
         MakeText("\n# made by hand\nGIMP Palette\n\n#\n",
                  [](std::size_t i, ColourValue c) {
                      return (i % 5 == 0 ? std::string("# a comment\n\n   \n") : std::string()) + Numbers(c);
                  })},
        {"GimpUnknownAndMissingHeaders",
         MakeText("GIMP Palette\nDescription: warm: very\nColumns: 0\n",
                  [](std::size_t, ColourValue c) { return "  " + Numbers(c, "   ") + "  "; })},
        {"GimpNoFinalLineBreak", std::string(kSampleGimp, std::string(kSampleGimp).size() - 1)},
        {"PaintNetAsWritten", kSamplePaintNet},
        {"PaintNetLfAndLowerCase",
         MakeText("; lower\n", [](std::size_t, ColourValue c) { return "ff" + Hex(c, true); })},
        {"PaintNetAlphaIgnored",
         MakeText(
             "", [](std::size_t i, ColourValue c) { return (i % 2 ? "00" : "80") + Hex(c); }, "\r\n")},
        {"PaintNetSixDigits", MakeText("", [](std::size_t, ColourValue c) { return Hex(c); })},
        // '#' lines before the first line pass over in telling the format: the reader skips them too.
        {"PaintNetAfterHashComments",
         MakeText(
             "# exported by hand\r\n\r\n#\r\n", [](std::size_t, ColourValue c) { return "FF" + Hex(c); }, "\r\n")},
        {"PaintNetAfterHashAndSemicolonComments",
         MakeText("#x\n; Paint.NET\n", [](std::size_t, ColourValue c) { return "FF" + Hex(c); })},
        {"PaintNetCommentsBlankLinesAndBom", MakeText(
                                                 "\xEF\xBB\xBF; Paint.NET\r\n\r\n",
                                                 [](std::size_t i, ColourValue c) {
                                                     return (i % 7 == 0 ? std::string(";\r\n  \r\n") : std::string()) +
                                                            "  FF" + Hex(c) + " ; entry " + std::to_string(i);
                                                 },
                                                 "\r\n")},
    };
}

class TakenPalette : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TakenPalette, GivesTheEntriesInOrder) {
    const PaletteReadResult result = ReadPalette(GetParam().text);
    ASSERT_TRUE(result.IsAccepted()) << result.refusal;
    EXPECT_TRUE(*result.colours == Sample());
    EXPECT_EQ(result.refusal, "");
}

INSTANTIATE_TEST_SUITE_P(Tolerated, TakenPalette, ::testing::ValuesIn(TakenPalettes()),
                         [](const auto& info) { return info.param.name; });

struct RefusedCase {
    std::string name;
    std::string text;
    std::string refusal;
    std::size_t line;
};

std::ostream& operator<<(std::ostream& out, const RefusedCase& c) { return out << c.name; }

// The sample as a GIMP palette whose entry at index (on line index + 5) is replaced, or with
// count entries.
std::string GimpWith(std::size_t index, std::string_view line) {
    return MakeText("GIMP Palette\nName: x\nColumns: 12\n#\n", [&](std::size_t i, ColourValue c) {
        return i == index ? std::string(line) : Numbers(c) + "\tName";
    });
}

std::string GimpOf(std::size_t count) {
    std::string text = "GIMP Palette\n";
    for (std::size_t i = 0; i < count; ++i) text.append("1 2 3\n");
    return text;
}

// Likewise as a Paint.NET palette, the entry at index on line index + 3.
std::string PaintNetWith(std::size_t index, std::string_view line) {
    return MakeText(
        "; one\r\n; two\r\n",
        [&](std::size_t i, ColourValue c) { return i == index ? std::string(line) : "FF" + Hex(c); }, "\r\n");
}

std::string PaintNetOf(std::size_t count) {
    std::string text = "; Paint.NET\n";
    for (std::size_t i = 0; i < count; ++i) text.append("FF010203\n");
    return text;
}

std::vector<RefusedCase> RefusedPalettes() {
    const std::string gimpLine = "expected three numbers from 0 to 255";
    const std::string hexLine = "expected a colour as eight hex digits, AARRGGBB";
    const std::string notPalette =
        "not a palette: neither a GIMP palette (\"GIMP Palette\" first) nor a Paint.NET palette (AARRGGBB lines)";
    return {
        {"GimpValueOver255", GimpWith(2, "256 0 0\tName"), "line 7: " + gimpLine, 7},
        {"GimpNegative", GimpWith(0, "-1 0 0"), "line 5: " + gimpLine, 5},
        {"GimpTwoNumbers", GimpWith(23, "12 34"), "line 28: " + gimpLine, 28},
        {"GimpNumberRunsIntoName", GimpWith(3, "12 34 56x"), "line 8: " + gimpLine, 8},
        {"GimpFraction", GimpWith(4, "1.5 2 3"), "line 9: " + gimpLine, 9},
        {"GimpHexNumber", GimpWith(5, "0x10 0 0"), "line 10: " + gimpLine, 10},
        {"GimpWords", GimpWith(6, "red green blue"), "line 11: " + gimpLine, 11},
        {"GimpHeaderAmongEntries", GimpWith(7, "Columns: 4"), "line 12: " + gimpLine, 12},
        {"GimpCrLfCountsLinesAlike", WithCrLf(GimpWith(2, "1 2 999")), "line 7: " + gimpLine, 7},
        {"GimpBomCountsLinesAlike", "\xEF\xBB\xBF" + GimpWith(2, "1 2"), "line 7: " + gimpLine, 7},
        {"Gimp23Colours", GimpOf(23), "the palette holds 23 colours, not 24", 0},
        {"Gimp25Colours", GimpOf(25), "the palette holds 25 colours, not 24", 0},
        {"GimpOneColour", GimpOf(1), "the palette holds 1 colour, not 24", 0},
        {"GimpHeaderOnly", "GIMP Palette\nName: empty\n", "the palette holds 0 colours, not 24", 0},
        {"PaintNetSevenDigits", PaintNetWith(4, "FF12345"), "line 7: " + hexLine, 7},
        {"PaintNetNineDigits", PaintNetWith(0, "FF1234567"), "line 3: " + hexLine, 3},
        {"PaintNetNotHex", PaintNetWith(1, "GG000000"), "line 4: " + hexLine, 4},
        {"PaintNetSpacedOut", PaintNetWith(2, "FF 00 00 00"), "line 5: " + hexLine, 5},
        {"PaintNetHash", PaintNetWith(23, "#FF0000"), "line 26: " + hexLine, 26},
        {"PaintNetAfterHashCountsLinesAlike", "# made by hand\n" + PaintNetWith(4, "FF12345"), "line 8: " + hexLine, 8},
        {"PaintNet23Colours", PaintNetOf(23), "the palette holds 23 colours, not 24", 0},
        {"PaintNet25Colours", PaintNetOf(25), "the palette holds 25 colours, not 24", 0},
        {"Empty", "", "the palette holds 0 colours, not 24", 0},
        {"BlankLinesOnly", "\xEF\xBB\xBF\r\n  \n\t\n", "the palette holds 0 colours, not 24", 0},
        {"Json", "{\"text\": {}}", notPalette, 0},
        {"GimpHeaderMisspelt", "GIMP palette\n" + GimpOf(24).substr(13), notPalette, 0},
        {"Binary", std::string("\177ELF\x01\x01\x00\x00", 8) + "GIMP Palette\n", notPalette, 0},
        {"TooLong", std::string(kPaletteMaxBytes + 1, ';'), RefuseLongPalette().refusal, 0},
    };
}

class RefusedPalette : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedPalette, SaysWhyAndWhere) {
    const PaletteReadResult result = ReadPalette(GetParam().text);
    EXPECT_FALSE(result.IsAccepted());
    EXPECT_EQ(result.refusal, GetParam().refusal);
    EXPECT_EQ(result.line, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Malformed, RefusedPalette, ::testing::ValuesIn(RefusedPalettes()),
                         [](const auto& info) { return info.param.name; });

TEST(RefusedPalette, LongPaletteRefusalNamesTheLimit) {
    EXPECT_EQ(RefuseLongPalette().refusal, "not a palette: longer than 1024 KiB");
    EXPECT_FALSE(RefuseLongPalette().IsAccepted());
    EXPECT_TRUE(ReadPalette(std::string(kPaletteMaxBytes, '\n')).refusal.find("holds 0 colours") != std::string::npos);
}

// Export, import and save, as a user moves a theme: the module's files in both builds and formats.
class PaletteRoundTrip : public ::testing::TestWithParam<std::tuple<int, PaletteFormat>> {
protected:
    test_support::TemporaryFolder folder_;
};

TEST_P(PaletteRoundTrip, ExportThenImportLeavesTheModuleByteForByte) {
    const auto [build, format] = GetParam();
    const auto path = folder_ / "vshmain.prx";
    const test_support::Bytes original =
        test_support::MakeQuantisedModule(test_support::BuildNumbered(build), 100 + build);
    test_support::WriteWholeFile(path, original);

    const std::optional<ModuleContents> loaded = test_support::LoadedContents(path);
    ASSERT_TRUE(loaded.has_value());
    const PaletteReadResult imported = ReadPalette(WritePalette(format, loaded->colours, "vshmain.prx"));
    ASSERT_TRUE(imported.IsAccepted()) << imported.refusal;
    EXPECT_TRUE(*imported.colours == loaded->colours);
    ASSERT_EQ(SaveModule(path, test_support::BuildNumbered(build), *imported.colours), std::nullopt);
    EXPECT_TRUE(test_support::ReadWholeFile(path) == original);
}

TEST_P(PaletteRoundTrip, ThemeMovesToTheOtherBuildsModule) {
    const auto [from, format] = GetParam();
    const int to = from == 1 ? 2 : 1;
    const auto source = folder_ / "from.prx";
    const auto target = folder_ / "to.prx";
    test_support::WriteWholeFile(source, test_support::MakeQuantisedModule(test_support::BuildNumbered(from), 200));
    const test_support::Bytes untouched = test_support::MakeQuantisedModule(test_support::BuildNumbered(to), 300);
    test_support::WriteWholeFile(target, untouched);

    const std::optional<ModuleContents> theme = test_support::LoadedContents(source);
    ASSERT_TRUE(theme.has_value());
    const PaletteReadResult imported = ReadPalette(WritePalette(format, theme->colours, "from.prx"));
    ASSERT_TRUE(imported.IsAccepted()) << imported.refusal;
    ASSERT_EQ(SaveModule(target, test_support::BuildNumbered(to), *imported.colours), std::nullopt);

    const std::optional<ModuleContents> moved = test_support::LoadedContents(target);
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->build, test_support::BuildNumbered(to));
    EXPECT_TRUE(moved->colours == theme->colours);
    // Nothing but the two tables has changed in the target.
    test_support::Bytes expected = untouched;
    const ModuleLayout& layout = LayoutOf(test_support::BuildNumbered(to));
    const test_support::Bytes saved = test_support::ReadWholeFile(target);
    for (const auto offset : {layout.textTableOffset, layout.contextTableOffset}) {
        const auto start = static_cast<std::size_t>(offset);
        std::copy(saved.begin() + start, saved.begin() + start + kColourTableBytes, expected.begin() + start);
    }
    EXPECT_TRUE(saved == expected);
}

INSTANTIATE_TEST_SUITE_P(BuildsAndFormats, PaletteRoundTrip,
                         ::testing::Combine(::testing::Values(1, 2),
                                            ::testing::Values(PaletteFormat::Gimp, PaletteFormat::PaintNet)),
                         [](const auto& info) {
                             return "Build" + std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) == PaletteFormat::Gimp ? "Gimp" : "PaintNet");
                         });

}  // namespace
}  // namespace prismonth
