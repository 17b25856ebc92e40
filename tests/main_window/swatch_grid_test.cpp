#include "main_window/swatch_grid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace prismonth {
namespace {

// Handles that stand for controls only by being told apart; the grid never calls the system here.
HWND Stand(int id) { return reinterpret_cast<HWND>(static_cast<std::intptr_t>(0x10000 + id)); }

// The layout's ids of the month rows: a base plus the month, 0 to 11.
TEST(SwatchGrid, TakesExactlyTheMonthRowsControls) {
    struct Case {
        int id;
        bool taken;
        std::optional<ColourSlot> slot;  // for a swatch
    };
    const Case cases[] = {
        {101, false, std::nullopt},  // the file box
        {199, false, std::nullopt},
        {200, true, std::nullopt},  // January's label
        {211, true, std::nullopt},  // December's
        {212, false, std::nullopt},
        {299, false, std::nullopt},
        {300, true, ColourSlot{ColourColumn::Text, 0}},
        {305, true, ColourSlot{ColourColumn::Text, 5}},
        {311, true, ColourSlot{ColourColumn::Text, 11}},
        {312, false, std::nullopt},
        {399, false, std::nullopt},
        {400, true, ColourSlot{ColourColumn::Context, 0}},
        {411, true, ColourSlot{ColourColumn::Context, 11}},
        {412, false, std::nullopt},
    };
    SwatchGrid grid;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(grid.TakeMonthRowControl(c.id, Stand(c.id)), c.taken);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::optional<ColourSlot> slot = grid.SlotOf(Stand(c.id));
        ASSERT_EQ(slot.has_value(), c.slot.has_value());
        if (!slot) continue;
        EXPECT_EQ(slot->column, c.slot->column);
        EXPECT_EQ(slot->month, c.slot->month);
        EXPECT_EQ(grid.SwatchAt(*slot), Stand(c.id));
    }
}

TEST(SwatchGrid, NoWindowIsNoSlot) {
    SwatchGrid grid;
    EXPECT_FALSE(grid.SlotOf(nullptr).has_value());  // before any control is taken too
    EXPECT_FALSE(grid.SlotOf(Stand(300)).has_value());
    ASSERT_TRUE(grid.TakeMonthRowControl(300, Stand(300)));
    EXPECT_FALSE(grid.SlotOf(nullptr).has_value());
    EXPECT_FALSE(grid.SlotOf(Stand(301)).has_value());
}

}  // namespace
}  // namespace prismonth
