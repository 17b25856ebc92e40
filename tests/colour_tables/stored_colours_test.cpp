#include "colour_tables/stored_colours.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "colour_tables/module_image.h"
#include "support/module_fixture.h"
#include "support/sample_colours.h"

namespace prismonth {
namespace {

using test_support::Bytes;

struct RangeCase {
    std::uint32_t bits;
    bool inRange;
};

std::ostream& operator<<(std::ostream& out, const RangeCase& c) { return out << std::hex << "0x" << c.bits; }

class ComponentRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ComponentRange, IsAFiniteNumberFromZeroToOne) {
    EXPECT_EQ(IsComponentInRange(GetParam().bits), GetParam().inRange);
    StoredEntry entry{{0x3F000000u, GetParam().bits, 0u}};  // 0.5, the case, 0
    EXPECT_EQ(IsEntryInRange(entry), GetParam().inRange);
}

INSTANTIATE_TEST_SUITE_P(Bits, ComponentRange,
                         ::testing::Values(RangeCase{0x00000000u, true},     // 0
                                           RangeCase{0x80000000u, true},     // -0
                                           RangeCase{0x00000001u, true},     // the least subnormal
                                           RangeCase{0x3F000000u, true},     // 0.5
                                           RangeCase{0x3F800000u, true},     // 1
                                           RangeCase{0x3F800001u, false},    // the float after 1
                                           RangeCase{0x40000000u, false},    // 2
                                           RangeCase{0x80000001u, false},    // -1e-45
                                           RangeCase{0xBF800000u, false},    // -1
                                           RangeCase{0x7F800000u, false},    // +infinity
                                           RangeCase{0xFF800000u, false},    // -infinity
                                           RangeCase{0x7FC00000u, false},    // a quiet NaN
                                           RangeCase{0xFFC00000u, false},    // a NaN with its sign set
                                           RangeCase{0x7F800001u, false}));  // a signalling NaN

TEST(StoredEntryText, NamesEachComponent) {
    const struct {
        StoredEntry entry;
        const char* text;
    } cases[] = {
        {{{0x40000000u, 0x7FC00000u, 0xBF800000u}}, "2, NaN, -1"},
        {{{0x3E99999Au, 0x3B808081u, 0x00000001u}}, "0.300000012, 0.00392156886, 1.40129846e-45"},
        {{{0x7F800000u, 0xFF800000u, 0x80000000u}}, "infinity, -infinity, -0"},
        {{{0x3F800001u, 0x80000001u, 0x3F008081u}}, "1.00000012, -1.40129846e-45, 0.501960814"},
        {{{0x4B800000u, 0x7F7FFFFFu, 0xFFC00001u}}, "16777216, 3.40282347e+38, NaN"},
        {{{0x7F800001u, 0xFFFFFFFFu, 0x3F800000u}}, "NaN, NaN, 1"},
    };
    for (const auto& c : cases) EXPECT_EQ(DescribeStoredEntry(c.entry), c.text);
}

TEST(StoredEntryOfAColour, IsWhatASaveStores) {
    EXPECT_EQ(EntryOfColour(0x0000FFu), (StoredEntry{{0x3F800000u, 0u, 0u}}));
    EXPECT_EQ(EntryOfColour(0xFF8000u), (StoredEntry{{0u, 0x3F008081u, 0x3F800000u}}));  // 128 / 255 as a float
}

class EachBuildStored : public ::testing::TestWithParam<int> {
protected:
    ModuleContents Read(const Bytes& image) {
        const ModuleReading reading = ReadModuleImage(image);
        EXPECT_TRUE(std::holds_alternative<ModuleContents>(reading));
        return std::holds_alternative<ModuleContents>(reading) ? std::get<ModuleContents>(reading) : ModuleContents{};
    }

    const ModuleBuild build_ = test_support::BuildNumbered(GetParam());
    const ColourSlot januaryText_{ColourColumn::Text, 0};
    const ColourSlot decemberContext_{ColourColumn::Context, 11};
};

TEST_P(EachBuildStored, ReadsWhatTheModuleHoldsBesideWhatItShows) {
    Bytes image =
        test_support::MakeModuleImage(build_, 3, test_support::TableOfColours(test_support::SampleColours().text),
                                      test_support::TableOfColours(test_support::SampleColours().context));
    test_support::PutOutOfRangeEntries(image, build_);
    const ModuleContents contents = Read(image);

    EXPECT_EQ(StoredEntryAt(contents.stored, januaryText_), (StoredEntry{{0x40000000u, 0x7FC00000u, 0xBF800000u}}));
    EXPECT_EQ(StoredEntryAt(contents.stored, decemberContext_), (StoredEntry{{0x3F800000u, 0x7F800000u, 0x00000001u}}));
    EXPECT_EQ(ColourAt(contents.colours, januaryText_), 0x0000FFu);      // #FF0000
    EXPECT_EQ(ColourAt(contents.colours, decemberContext_), 0x00FFFFu);  // #FFFF00
    EXPECT_EQ(OutOfRangeSlots(contents.stored), (std::vector<ColourSlot>{januaryText_, decemberContext_}));
    // Every other entry is what a save stores for its colour.
    EXPECT_EQ(StoredEntryAt(contents.stored, {ColourColumn::Text, 1}), EntryOfColour(test_support::Rgb(1, 10, 201)));
}

TEST_P(EachBuildStored, AWriteChangesTheSlotsWhoseBytesDiffer) {
    Bytes image =
        test_support::MakeModuleImage(build_, 4, test_support::TableOfColours(test_support::SampleColours().text),
                                      test_support::TableOfColours(test_support::SampleColours().context));
    const ModuleContents quantised = Read(image);
    EXPECT_EQ(SlotsChangedBy(quantised.stored, quantised.colours), std::vector<ColourSlot>{});

    ModuleColours march = quantised.colours;
    march.text[2] = test_support::Rgb(9, 9, 9);
    EXPECT_EQ(SlotsChangedBy(quantised.stored, march), (std::vector<ColourSlot>{{ColourColumn::Text, 2}}));

    // The colours shown, written back: the out-of-range entries change, though they show the same.
    test_support::PutOutOfRangeEntries(image, build_);
    const ModuleContents odd = Read(image);
    EXPECT_EQ(SlotsChangedBy(odd.stored, odd.colours), (std::vector<ColourSlot>{januaryText_, decemberContext_}));

    // A float that is no byte over 255 changes too: 0.3 shows as 76, which a save stores as 76 / 255.
    test_support::FloatTable text = test_support::TableOfColours(test_support::SampleColours().text);
    text[3 * 5 + 1] = 0.3f;
    const ModuleContents unquantised = Read(test_support::MakeModuleImage(
        build_, 5, text, test_support::TableOfColours(test_support::SampleColours().context)));
    EXPECT_EQ(SlotsChangedBy(unquantised.stored, unquantised.colours),
              (std::vector<ColourSlot>{{ColourColumn::Text, 5}}));
    EXPECT_EQ(OutOfRangeSlots(unquantised.stored), std::vector<ColourSlot>{});
}

INSTANTIATE_TEST_SUITE_P(Builds, EachBuildStored, ::testing::Values(1, 2));

}  // namespace
}  // namespace prismonth
