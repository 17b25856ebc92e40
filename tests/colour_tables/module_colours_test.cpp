#include "colour_tables/module_colours.h"

#include <gtest/gtest.h>

#include <string_view>

#include "colour_tables/palette.h"

namespace prismonth {
namespace {

constexpr ColourColumn kText = ColourColumn::Text;
constexpr ColourColumn kContext = ColourColumn::Context;

TEST(ListedSlots, TheTextColoursComeFirstThenTheContextColours) {
    struct Case {
        std::size_t index;
        ColourSlot slot;
    };
    const Case cases[] = {{0, {kText, 0}},     {5, {kText, 5}},     {11, {kText, 11}},
                          {12, {kContext, 0}}, {17, {kContext, 5}}, {23, {kContext, 11}}};
    for (const Case& c : cases) {
        EXPECT_EQ(ListedSlot(c.index), c.slot) << c.index;
        EXPECT_EQ(ListedIndex(c.slot), c.index) << c.index;
    }
    for (std::size_t index = 0; index < 24; ++index) {
        EXPECT_EQ(ListedIndex(ListedSlot(index)), index);
    }
}

TEST(GridMoves, GoByMonthUpAndDownAndBetweenTheColumnsAcross) {
    struct Case {
        ColourSlot from;
        GridMove move;
        ColourSlot to;
    };
    const Case cases[] = {
        {{kText, 5}, GridMove::Up, {kText, 4}},
        {{kText, 5}, GridMove::Down, {kText, 6}},
        {{kText, 5}, GridMove::Right, {kContext, 5}},
        {{kContext, 5}, GridMove::Left, {kText, 5}},
        // The edges of the grid hold.
        {{kText, 0}, GridMove::Up, {kText, 0}},
        {{kContext, 11}, GridMove::Down, {kContext, 11}},
        {{kText, 3}, GridMove::Left, {kText, 3}},
        {{kContext, 3}, GridMove::Right, {kContext, 3}},
        {{kContext, 0}, GridMove::Up, {kContext, 0}},
        {{kText, 11}, GridMove::Down, {kText, 11}},
        {{kContext, 11}, GridMove::Up, {kContext, 10}},
        {{kText, 0}, GridMove::Down, {kText, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SlotAfter(c.from, c.move), c.to)
            << ColumnKey(c.from.column) << " " << c.from.month << " move " << static_cast<int>(c.move);
    }
}

TEST(PaletteFileTypes, EveryListOffersTheFormatsInOneOrder) {
    struct Expected {
        PaletteFormat format;
        std::string_view extension;
        std::string_view program;
    };
    const Expected expected[] = {
        {PaletteFormat::Gimp, "gpl", "GIMP"},
        {PaletteFormat::PaintNet, "txt", "Paint.NET"},
        {PaletteFormat::Json, "json", "JSON"},
    };
    ASSERT_EQ(kPaletteFileTypes.size(), std::size(expected));
    for (std::size_t index = 0; index < std::size(expected); ++index) {
        EXPECT_EQ(kPaletteFileTypes[index].format, expected[index].format) << index;
        EXPECT_EQ(kPaletteFileTypes[index].extension, expected[index].extension) << index;
        EXPECT_EQ(kPaletteFileTypes[index].program, expected[index].program) << index;
    }
}

}  // namespace
}  // namespace prismonth
