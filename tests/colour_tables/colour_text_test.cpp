#include "colour_tables/colour_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace prismonth {
namespace {

constexpr ColourValue Rgb(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }

struct TextCase {
    const char* text;
    std::optional<ColourValue> colour;  // nothing: refused
};

std::ostream& operator<<(std::ostream& out, const TextCase& c) { return out << '"' << c.text << '"'; }

class ColourTextCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(ColourTextCases, ParseAsTheColourToolsWriteThem) {
    EXPECT_EQ(ParseColourText(GetParam().text), GetParam().colour);
}

INSTANTIATE_TEST_SUITE_P(
    Accepted, ColourTextCases,
    ::testing::Values(TextCase{"#1E90FF", Rgb(30, 144, 255)}, TextCase{"#1e90ff", Rgb(30, 144, 255)},
                      TextCase{"1E90FF", Rgb(30, 144, 255)}, TextCase{"fc0070", Rgb(252, 0, 112)},
                      TextCase{"  #000000\r\n", Rgb(0, 0, 0)}, TextCase{"\t#FFFFFF ", Rgb(255, 255, 255)},
                      TextCase{"#F0A", Rgb(255, 0, 170)}, TextCase{"#fff", Rgb(255, 255, 255)},
                      TextCase{"rgb(30, 144, 255)", Rgb(30, 144, 255)}, TextCase{"RGB(1,2,3)", Rgb(1, 2, 3)},
                      TextCase{"rgb ( 0 , 128 , 255 ) ", Rgb(0, 128, 255)}, TextCase{"30 144 255", Rgb(30, 144, 255)},
                      TextCase{"30,144,255", Rgb(30, 144, 255)}, TextCase{"30, 144, 255", Rgb(30, 144, 255)},
                      TextCase{"0\t0\t0", Rgb(0, 0, 0)}, TextCase{" 255 255 255\n", Rgb(255, 255, 255)},
                      TextCase{"007 010 255", Rgb(7, 10, 255)},
                      // six digits and nothing else are hex, not three numbers
                      TextCase{"123456", Rgb(0x12, 0x34, 0x56)}));

INSTANTIATE_TEST_SUITE_P(
    Refused, ColourTextCases,
    ::testing::Values(TextCase{"", std::nullopt}, TextCase{"   ", std::nullopt}, TextCase{"blue", std::nullopt},
                      TextCase{"#1E90F", std::nullopt}, TextCase{"#1E90FF0", std::nullopt},
                      TextCase{"#1E90FG", std::nullopt}, TextCase{"# 1E90FF", std::nullopt},
                      TextCase{"#1E90FF;", std::nullopt}, TextCase{"1E90F", std::nullopt},
                      TextCase{"#FFFFFFFF", std::nullopt}, TextCase{"0x1E90FF", std::nullopt},
                      TextCase{"256 0 0", std::nullopt}, TextCase{"0 0 1000", std::nullopt},
                      TextCase{"-1 0 0", std::nullopt}, TextCase{"1 2", std::nullopt},
                      TextCase{"1 2 3 4", std::nullopt}, TextCase{"1,,2,3", std::nullopt},
                      TextCase{"1.5 2 3", std::nullopt}, TextCase{"rgb(1, 2)", std::nullopt},
                      TextCase{"rgb(1 2 3)", std::nullopt}, TextCase{"rgb(1, 2, 256)", std::nullopt},
                      TextCase{"rgb(1, 2, 3", std::nullopt}, TextCase{"rgb(1, 2, 3) x", std::nullopt},
                      TextCase{"rgba(1, 2, 3, 4)", std::nullopt}, TextCase{"#1E90FF\n#000000", std::nullopt}));

// Where the forms end: the name "rgb" whole, in any case, and components of at most three digits.
INSTANTIATE_TEST_SUITE_P(Edges, ColourTextCases,
                         ::testing::Values(TextCase{"rGb(1, 2, 3)", Rgb(1, 2, 3)},
                                           TextCase{"rgx(1, 2, 3)", std::nullopt},
                                           TextCase{"rxb(1, 2, 3)", std::nullopt},
                                           TextCase{"Rg(1, 2, 3)", std::nullopt}, TextCase{"r(1, 2, 3)", std::nullopt},
                                           TextCase{"rgb", std::nullopt}, TextCase{"000 000 000", Rgb(0, 0, 0)},
                                           TextCase{"255,000,009", Rgb(255, 0, 9)}, TextCase{"0255 0 0", std::nullopt},
                                           TextCase{"0 0000 0", std::nullopt},
                                           TextCase{"rgb(0, 0, 0001)", std::nullopt}));

TEST(ColourText, FormatsUpperCaseHexWithAHash) {
    EXPECT_EQ(FormatColourHex(Rgb(30, 144, 255)), "#1E90FF");
    EXPECT_EQ(FormatColourHex(Rgb(0, 0, 0)), "#000000");
    EXPECT_EQ(FormatColourHex(Rgb(10, 11, 12)), "#0A0B0C");
}

TEST(ColourText, DescribesAColourInHexAndDecimal) {
    EXPECT_EQ(DescribeColour(Rgb(30, 144, 255)), "#1E90FF (30, 144, 255)");
    EXPECT_EQ(DescribeColour(Rgb(0, 7, 200)), "#0007C8 (0, 7, 200)");
}

TEST(ColourText, EveryColourReadsBackFromItsOwnHex) {
    for (unsigned step = 0; step < 4096; ++step) {
        const ColourValue colour = Rgb(step % 256, (step * 7) % 256, (step * 13) % 256);
        EXPECT_EQ(ParseColourText(FormatColourHex(colour)), colour);
    }
}

}  // namespace
}  // namespace prismonth
