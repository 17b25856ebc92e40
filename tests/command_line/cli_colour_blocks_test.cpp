// show --color: each code on a block of its colour, in black ink or white, whichever reads better.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "colour_tables/month_names.h"
#include "support/child_process.h"
#include "support/module_fixture.h"
#include "support/sample_colours.h"

namespace prismonth {
namespace {

using test_support::Rgb;

struct InkCase {
    ColourValue colour;
    const char* block;  // as show prints it
};

// Light is 299 red + 587 green + 114 blue from 128000 up, the grey 128 exactly; those just below
// and above it tell each weight from its neighbours.
const InkCase kInks[] = {
    {Rgb(128, 128, 128), "\x1b[48;2;128;128;128m\x1b[38;2;0;0;0m #808080 \x1b[0m"},        // 128000
    {Rgb(119, 132, 131), "\x1b[48;2;119;132;131m\x1b[38;2;255;255;255m #778483 \x1b[0m"},  // 127999
    {Rgb(122, 133, 118), "\x1b[48;2;122;133;118m\x1b[38;2;0;0;0m #7A8576 \x1b[0m"},        // 128001
    {Rgb(127, 127, 127), "\x1b[48;2;127;127;127m\x1b[38;2;255;255;255m #7F7F7F \x1b[0m"},
    {Rgb(0, 218, 0), "\x1b[48;2;0;218;0m\x1b[38;2;255;255;255m #00DA00 \x1b[0m"},  // 127966
    {Rgb(0, 219, 0), "\x1b[48;2;0;219;0m\x1b[38;2;0;0;0m #00DB00 \x1b[0m"},        // 128553
    {Rgb(255, 0, 0), "\x1b[48;2;255;0;0m\x1b[38;2;255;255;255m #FF0000 \x1b[0m"},
    {Rgb(0, 0, 255), "\x1b[48;2;0;0;255m\x1b[38;2;255;255;255m #0000FF \x1b[0m"},
    {Rgb(0, 0, 0), "\x1b[48;2;0;0;0m\x1b[38;2;255;255;255m #000000 \x1b[0m"},
    {Rgb(255, 255, 255), "\x1b[48;2;255;255;255m\x1b[38;2;0;0;0m #FFFFFF \x1b[0m"},
};

TEST(CliColourBlocks, InkIsBlackFromTheThresholdUpAndWhiteBelowIt) {
    constexpr std::size_t kCases = sizeof kInks / sizeof kInks[0];
    static_assert(kCases <= kMonthCount);
    // Each case a month of the text column; the context column the same colours backwards.
    std::array<ColourValue, 12> text{};
    std::array<ColourValue, 12> context{};
    for (std::size_t i = 0; i < kCases; ++i) {
        text[i] = kInks[i].colour;
        context[kMonthCount - 1 - i] = kInks[i].colour;
    }
    const test_support::TemporaryFolder folder;
    const std::string module = (folder / "vshmain.prx").string();
    test_support::WriteWholeFile(
        module, test_support::MakeModuleImage(ModuleBuild::First, 3, test_support::TableOfColours(text),
                                              test_support::TableOfColours(context)));

    const test_support::ChildResult result =
        test_support::RunChild({PRISMONTH_CLI_PATH, "show", module, "--color", "always"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string black = "\x1b[48;2;0;0;0m\x1b[38;2;255;255;255m #000000 \x1b[0m";
    for (std::size_t i = 0; i < kCases; ++i) {
        const std::string month(kEnglishMonthNames[i]);
        const std::string textRow = std::string(month).append(10 - month.size(), ' ') + kInks[i].block + " ";
        EXPECT_NE(result.out.find(textRow), std::string::npos) << month << ":\n" << result.out;
        // The December row holds the first case in its context column, and so on up.
        const std::size_t row = result.out.find(std::string(kEnglishMonthNames[kMonthCount - 1 - i]) + " ");
        ASSERT_NE(row, std::string::npos);
        const std::string line = result.out.substr(row, result.out.find('\n', row) - row);
        EXPECT_EQ(line.substr(line.size() - std::string(kInks[i].block).size()), kInks[i].block) << line;
    }
    EXPECT_NE(result.out.find(black), std::string::npos) << "the months without a case are black";
}

}  // namespace
}  // namespace prismonth
