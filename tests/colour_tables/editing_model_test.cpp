#include "colour_tables/editing_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace prismonth {
namespace {

constexpr ColourSlot kJanuaryText{ColourColumn::Text, 0};
constexpr ColourSlot kDecemberContext{ColourColumn::Context, 11};

ModuleColours Numbered(ColourValue base) {
    ModuleColours colours;
    for (std::size_t m = 0; m < 12; ++m) {
        colours.text[m] = base + static_cast<ColourValue>(m);
        colours.context[m] = base + 0x100u + static_cast<ColourValue>(m);
    }
    return colours;
}

EditingModel Loaded() {
    EditingModel model;
    model.Load(ModuleBuild::Second, Numbered(0x10));
    return model;
}

TEST(EditingModel, StartsWithNothingLoadedAndAllWhite) {
    const EditingModel model;
    EXPECT_FALSE(model.IsLoaded());
    EXPECT_EQ(model.Build(), std::nullopt);
    EXPECT_EQ(model.Colour(kJanuaryText), 0xFFFFFFu);
    EXPECT_EQ(model.Colour(kDecemberContext), 0xFFFFFFu);
    EXPECT_FALSE(model.CanUndo());
    EXPECT_FALSE(model.CanRedo());
}

TEST(EditingModel, TakesNoEditBeforeALoad) {
    EditingModel model;
    EXPECT_FALSE(model.SetColour(kJanuaryText, 0x123456u));
    EXPECT_FALSE(model.SetColours(Numbered(5)));
    EXPECT_EQ(model.Colour(kJanuaryText), 0xFFFFFFu);
    EXPECT_FALSE(model.CanUndo());
}

TEST(EditingModel, EditsTheOneSlotOfTheRightColumn) {
    EditingModel model = Loaded();
    EXPECT_TRUE(model.SetColour(kDecemberContext, 0xABCDEFu));
    EXPECT_EQ(model.Colours().context[11], 0xABCDEFu);
    EXPECT_EQ(model.Colours().text[11], Numbered(0x10).text[11]);
    ModuleColours expected = Numbered(0x10);
    expected.context[11] = 0xABCDEFu;
    EXPECT_EQ(model.Colours(), expected);
}

TEST(EditingModel, AnEditThatChangesNothingIsNoStep) {
    EditingModel model = Loaded();
    EXPECT_FALSE(model.SetColour(kJanuaryText, model.Colour(kJanuaryText)));
    EXPECT_FALSE(model.SetColours(Numbered(0x10)));
    EXPECT_FALSE(model.CanUndo());
    // Nor does it cut off what could be redone.
    ASSERT_TRUE(model.SetColour(kJanuaryText, 1u));
    ASSERT_TRUE(model.Undo());
    EXPECT_FALSE(model.SetColour(kJanuaryText, model.Colour(kJanuaryText)));
    EXPECT_TRUE(model.CanRedo());
}

TEST(EditingModel, ASuccessfulLoadReplacesTheModuleAndItsHistory) {
    EditingModel model = Loaded();
    ASSERT_TRUE(model.SetColour(kJanuaryText, 1u));
    ASSERT_TRUE(model.SetColour(kJanuaryText, 2u));
    ASSERT_TRUE(model.Undo());
    model.Load(ModuleBuild::First, Numbered(0x40));
    EXPECT_EQ(model.Build(), ModuleBuild::First);
    EXPECT_EQ(model.Colours(), Numbered(0x40));
    EXPECT_FALSE(model.CanUndo());
    EXPECT_FALSE(model.CanRedo());
}

TEST(EditingModel, OneStepCanChangeAllTwentyFourColours) {
    EditingModel model = Loaded();
    ASSERT_TRUE(model.SetColours(Numbered(0x90)));
    EXPECT_EQ(model.Colours(), Numbered(0x90));
    ASSERT_TRUE(model.Undo());
    EXPECT_EQ(model.Colours(), Numbered(0x10));
    EXPECT_FALSE(model.CanUndo());
}

// What the module stores, beside what it shows: 2.0, a NaN and -1.0 for January's text colour.
StoredColours StoredWithJanuaryOutOfRange() {
    StoredColours stored = StoredColoursOf(Numbered(0x10));
    stored.text[0].components = {0x40000000u, 0x7FC00000u, 0xBF800000u};
    return stored;
}

TEST(EditingModel, KnowsWhichEntriesTheModuleStoresOutOfRangeUntilASave) {
    EditingModel model;
    EXPECT_FALSE(model.IsStoredOutOfRange(kJanuaryText));  // nothing loaded
    model.Load(ModuleBuild::First, Numbered(0x10), StoredWithJanuaryOutOfRange());
    EXPECT_TRUE(model.IsStoredOutOfRange(kJanuaryText));
    EXPECT_FALSE(model.IsStoredOutOfRange(kDecemberContext));
    EXPECT_FALSE(model.IsStoredOutOfRange({ColourColumn::Context, 0}));  // the same month, the other column
    EXPECT_EQ(model.StoredEntryOf(kJanuaryText).components,
              (std::array<std::uint32_t, 3>{0x40000000u, 0x7FC00000u, 0xBF800000u}));

    // An edit changes what a save would write, not what the module stores yet; nor does an undo.
    ASSERT_TRUE(model.SetColour(kJanuaryText, 0x0000FFu));
    EXPECT_TRUE(model.IsStoredOutOfRange(kJanuaryText));
    ASSERT_TRUE(model.Undo());
    EXPECT_TRUE(model.IsStoredOutOfRange(kJanuaryText));

    // Once saved, the module stores each shown colour's own entry; the history stays.
    ASSERT_TRUE(model.Redo());
    model.Saved();
    EXPECT_FALSE(model.IsStoredOutOfRange(kJanuaryText));
    EXPECT_EQ(model.StoredEntryOf(kJanuaryText).components,
              (std::array<std::uint32_t, 3>{0x3F800000u, 0x00000000u, 0x00000000u}));  // 1.0, 0, 0: red
    EXPECT_TRUE(model.CanUndo());

    // A module loaded without its stored entries stores what its colours are written as.
    model.Load(ModuleBuild::Second, Numbered(0x10), StoredWithJanuaryOutOfRange());
    model.Load(ModuleBuild::Second, Numbered(0x10));
    EXPECT_FALSE(model.IsStoredOutOfRange(kJanuaryText));
}

// ---- Sequences of edits, undos and redos, and the colour of January's text after each.

enum class Action { Edit1, Edit2, Edit3, Undo, Redo };

struct Step {
    Action action;
    bool changed;             // what the call returned
    ColourValue januaryText;  // afterwards
};

struct SequenceCase {
    const char* name;
    std::vector<Step> steps;
};

std::ostream& operator<<(std::ostream& out, const SequenceCase& c) { return out << c.name; }

class HistorySequences : public ::testing::TestWithParam<SequenceCase> {};

constexpr ColourValue kLoaded = 0x10;

TEST_P(HistorySequences, LeaveTheColoursTheyShould) {
    EditingModel model = Loaded();
    ASSERT_EQ(model.Colour(kJanuaryText), kLoaded);
    int index = 0;
    for (const Step& step : GetParam().steps) {
        bool changed = false;
        switch (step.action) {
        case Action::Edit1: changed = model.SetColour(kJanuaryText, 1u); break;
        case Action::Edit2: changed = model.SetColour(kJanuaryText, 2u); break;
        case Action::Edit3: changed = model.SetColour(kJanuaryText, 3u); break;
        case Action::Undo: changed = model.Undo(); break;
        case Action::Redo: changed = model.Redo(); break;
        }
        EXPECT_EQ(changed, step.changed) << "step " << index;
        EXPECT_EQ(model.Colour(kJanuaryText), step.januaryText) << "step " << index;
        ++index;
    }
}

// Laid out by hand: a case's steps read as one sequence.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, HistorySequences,
    ::testing::Values(
        SequenceCase{"EditEditUndoRedo",
                     {{Action::Edit1, true, 1}, {Action::Edit2, true, 2}, {Action::Undo, true, 1},
                      {Action::Redo, true, 2}, {Action::Redo, false, 2}}},
        SequenceCase{"UndoPastTheStart",
                     {{Action::Undo, false, kLoaded}, {Action::Edit1, true, 1}, {Action::Undo, true, kLoaded},
                      {Action::Undo, false, kLoaded}, {Action::Redo, true, 1}}},
        SequenceCase{"AnEditAfterAnUndoDropsTheRedoSteps",
                     {{Action::Edit1, true, 1}, {Action::Edit2, true, 2}, {Action::Undo, true, 1},
                      {Action::Undo, true, kLoaded}, {Action::Edit3, true, 3}, {Action::Redo, false, 3},
                      {Action::Undo, true, kLoaded}, {Action::Undo, false, kLoaded}}},
        SequenceCase{"RedoWithNothingUndone", {{Action::Redo, false, kLoaded}, {Action::Edit1, true, 1},
                                               {Action::Redo, false, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace prismonth
