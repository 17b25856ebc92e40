#include "colour_tables/ascii_text.h"

#include <gtest/gtest.h>

#include <string>

namespace prismonth {
namespace {

using namespace std::string_view_literals;

TEST(AsciiText, TrimSpacesTakesEveryAsciiSpaceFromBothEndsOnly) {
    struct Case {
        std::string_view text;
        std::string_view expected;
    };
    const Case cases[] = {
        {"", ""},
        {" \t\r\n\f\v", ""},
        {"  #1E90FF\r", "#1E90FF"},
        {"\tJanuary text\n", "January text"},
        {"a \t b", "a \t b"},                        // inside, spaces stay
        {"\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},  // a no-break space is not ASCII
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrimSpaces(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(AsciiText, HexDigitsHaveTheirValuesInEitherCase) {
    const std::string_view digits = "0123456789abcdefABCDEF";
    const int values[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 10, 11, 12, 13, 14, 15};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        EXPECT_EQ(HexDigitValue(digits[i]), values[i]) << digits[i];
    }
    for (const char c : "gG/:@`x \xFF"sv) {
        EXPECT_EQ(HexDigitValue(c), -1) << static_cast<int>(c);
    }
    EXPECT_EQ(std::string_view(kHexDigits), "0123456789ABCDEF");
}

TEST(AsciiText, AByteIsAppendedAsTwoUpperCaseHexDigits) {
    std::string text = "#";
    for (const unsigned byte : {0x00u, 0x0Fu, 0xA5u, 0xF0u, 0xFFu}) AppendHexByte(text, byte);
    EXPECT_EQ(text, "#000FA5F0FF");
}

TEST(AsciiText, LowerCaseChangesOnlyAsciiLetters) {
    EXPECT_EQ(LowerCase("JANUARY.Text"), "january.text");
    EXPECT_EQ(LowerCase("@[`{ 09"), "@[`{ 09");            // the neighbours of the letters
    EXPECT_EQ(LowerCase("\xC3\x84PRIL"), "\xC3\x84pril");  // other bytes as they are
}

TEST(AsciiText, OneByteOrderMarkAtTheStartIsSkipped) {
    EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB\xBFGIMP Palette"), "GIMP Palette");
    EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB\xBF\xEF\xBB\xBF{"), "\xEF\xBB\xBF{");
    EXPECT_EQ(WithoutByteOrderMark("GIMP \xEF\xBB\xBF"), "GIMP \xEF\xBB\xBF");
    EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB"), "\xEF\xBB");
    EXPECT_EQ(WithoutByteOrderMark(""), "");
}

}  // namespace
}  // namespace prismonth
