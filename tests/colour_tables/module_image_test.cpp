#include "colour_tables/module_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "support/module_fixture.h"
#include "support/sample_colours.h"

namespace prismonth {
namespace {

using test_support::Bytes;

// The layout of each build, written out here rather than taken from the program's table.
struct BuildCase {
    ModuleBuild build;
    std::size_t length;
    std::size_t textTableOffset;
    std::size_t contextTableOffset;
};

std::ostream& operator<<(std::ostream& out, const BuildCase& c) { return out << "build of " << c.length << " bytes"; }

constexpr BuildCase kBuilds[] = {
    {ModuleBuild::First, 344956, 227048, 226892},
    {ModuleBuild::Second, 344436, 227200, 227044},
};

// One component as the file stores it: a little-endian float.
void PutComponent(Bytes& image, std::size_t at, std::uint32_t bits) {
    for (int i = 0; i < 4; ++i) {
        image[at + static_cast<std::size_t>(i)] = static_cast<std::byte>((bits >> (8 * i)) & 0xFFu);
    }
}

constexpr std::uint32_t kOne = 0x3F800000u;                    // 1.0f
constexpr std::uint32_t kOneHundredTwentyEight = 0x3F008081u;  // 128 / 255, rounded to a float

class EachBuildInMemory : public ::testing::TestWithParam<BuildCase> {
protected:
    const BuildCase& build_ = GetParam();
    const Bytes original_ = test_support::SeededBytes(GetParam().length, 81);
};

TEST_P(EachBuildInMemory, ReadsTheColoursAtTheBuildsOffsets) {
    Bytes image(build_.length, std::byte{0x5A});
    // Zeros in both tables, then January's text red, and December's context green and blue.
    std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(build_.contextTableOffset), kColourTableBytes,
                std::byte{0});
    std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(build_.textTableOffset), kColourTableBytes, std::byte{0});
    PutComponent(image, build_.textTableOffset, kOne);
    PutComponent(image, build_.contextTableOffset + 11 * 12 + 4, kOneHundredTwentyEight);
    PutComponent(image, build_.contextTableOffset + 11 * 12 + 8, kOne);

    const ModuleReading reading = ReadModuleImage(image);
    const auto* contents = std::get_if<ModuleContents>(&reading);
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(contents->build, build_.build);
    ModuleColours expected{};
    expected.text[0] = 0x0000FFu;
    expected.context[11] = 0xFF8000u;
    EXPECT_EQ(contents->colours, expected);
}

TEST_P(EachBuildInMemory, WritesOnlyTheTwoTablesWithTheStoredFloats) {
    ModuleColours colours{};
    colours.text[0] = 0x0000FFu;      // January text: red
    colours.context[11] = 0xFF8000u;  // December context: green 128, blue 255

    Bytes expected = original_;
    std::fill_n(expected.begin() + static_cast<std::ptrdiff_t>(build_.textTableOffset), kColourTableBytes,
                std::byte{0});
    std::fill_n(expected.begin() + static_cast<std::ptrdiff_t>(build_.contextTableOffset), kColourTableBytes,
                std::byte{0});
    PutComponent(expected, build_.textTableOffset, kOne);
    PutComponent(expected, build_.contextTableOffset + 11 * 12 + 4, kOneHundredTwentyEight);
    PutComponent(expected, build_.contextTableOffset + 11 * 12 + 8, kOne);

    const auto copy = ModuleImageWith(original_, colours);
    const auto* written = std::get_if<Bytes>(&copy);
    ASSERT_NE(written, nullptr);
    EXPECT_TRUE(*written == expected);

    Bytes inPlace = original_;
    const auto build = WriteModuleImage(inPlace, colours);
    ASSERT_TRUE(std::holds_alternative<ModuleBuild>(build));
    EXPECT_EQ(std::get<ModuleBuild>(build), build_.build);
    EXPECT_TRUE(inPlace == expected);

    // Outside the two tables nothing differs from the original, the gap between them included.
    std::size_t changed = 0;
    for (std::size_t i = 0; i < original_.size(); ++i) {
        const bool inTables = (i >= build_.textTableOffset && i < build_.textTableOffset + kColourTableBytes) ||
                              (i >= build_.contextTableOffset && i < build_.contextTableOffset + kColourTableBytes);
        if (!inTables) {
            changed += inPlace[i] != original_[i] ? 1 : 0;
        }
    }
    EXPECT_EQ(changed, 0u);
}

TEST_P(EachBuildInMemory, ColoursWrittenReadBackUnchanged) {
    const ModuleColours colours = test_support::SampleColours();
    const auto copy = ModuleImageWith(original_, colours);
    ASSERT_TRUE(std::holds_alternative<Bytes>(copy));
    const ModuleReading reading = ReadModuleImage(std::get<Bytes>(copy));
    ASSERT_TRUE(std::holds_alternative<ModuleContents>(reading));
    EXPECT_EQ(std::get<ModuleContents>(reading).build, build_.build);
    EXPECT_EQ(std::get<ModuleContents>(reading).colours, colours);
}

INSTANTIATE_TEST_SUITE_P(Builds, EachBuildInMemory, ::testing::ValuesIn(kBuilds));

class UnknownLengthsInMemory : public ::testing::TestWithParam<std::size_t> {};

TEST_P(UnknownLengthsInMemory, AreRefusedWithTheirLengthAndLeftAsTheyWere) {
    const std::size_t length = GetParam();
    const Bytes original = test_support::SeededBytes(length, 91);

    EXPECT_EQ(ReadModuleImage(original), ModuleReading{UnknownLength{length}});

    Bytes image = original;
    const auto written = WriteModuleImage(image, test_support::SampleColours());
    ASSERT_TRUE(std::holds_alternative<UnknownLength>(written));
    EXPECT_EQ(std::get<UnknownLength>(written).length, length);
    EXPECT_TRUE(image == original);

    const auto copy = ModuleImageWith(original, test_support::SampleColours());
    ASSERT_TRUE(std::holds_alternative<UnknownLength>(copy));
    EXPECT_EQ(std::get<UnknownLength>(copy).length, length);
}

// Empty, one byte, a byte either side of each build, and one build's length with a table's worth
// more or less.
INSTANTIATE_TEST_SUITE_P(Lengths, UnknownLengthsInMemory,
                         ::testing::Values(0u, 1u, 344955u, 344957u, 344435u, 344437u, 344956u + 144u, 344436u - 144u,
                                           227048u + 144u));

TEST(UnknownLength, IsDescribedWithTheKnownLengths) {
    const std::string known = " is no known build of the module (build 1 has 344956 bytes, build 2 has 344436 bytes)";
    EXPECT_EQ(DescribeUnknownLength(344957), "344957 bytes" + known);
    EXPECT_EQ(DescribeUnknownLength(0), "0 bytes" + known);
    EXPECT_EQ(DescribeUnknownLength(1), "1 byte" + known);
    EXPECT_EQ(DescribeUnknownLength(2), "2 bytes" + known);
    EXPECT_EQ(DescribeUnknownLength(11), "11 bytes" + known);
}

}  // namespace
}  // namespace prismonth
