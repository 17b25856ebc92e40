#include "main_window/module_document.h"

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

ModuleDocument Loaded() {
    ModuleDocument document;
    document.Replace(NativePath(4, 'p'), ModuleBuild::Second, Numbered(0x10));
    return document;
}

TEST(ModuleDocument, StartsWithNothingLoadedAndAllWhite) {
    const ModuleDocument document;
    EXPECT_FALSE(document.IsLoaded());
    EXPECT_EQ(document.Build(), std::nullopt);
    EXPECT_TRUE(document.Path().empty());
    EXPECT_EQ(document.Colour(kJanuaryText), 0xFFFFFFu);
    EXPECT_EQ(document.Colour(kDecemberContext), 0xFFFFFFu);
    EXPECT_FALSE(document.CanUndo());
    EXPECT_FALSE(document.CanRedo());
}

TEST(ModuleDocument, TakesNoEditBeforeALoad) {
    ModuleDocument document;
    EXPECT_FALSE(document.SetColour(kJanuaryText, 0x123456u));
    EXPECT_FALSE(document.SetColours(Numbered(5)));
    EXPECT_EQ(document.Colour(kJanuaryText), 0xFFFFFFu);
    EXPECT_FALSE(document.CanUndo());
}

TEST(ModuleDocument, EditsTheOneSlotOfTheRightColumn) {
    ModuleDocument document = Loaded();
    EXPECT_TRUE(document.SetColour(kDecemberContext, 0xABCDEFu));
    EXPECT_EQ(document.Colours().context[11], 0xABCDEFu);
    EXPECT_EQ(document.Colours().text[11], Numbered(0x10).text[11]);
    ModuleColours expected = Numbered(0x10);
    expected.context[11] = 0xABCDEFu;
    EXPECT_EQ(document.Colours(), expected);
}

TEST(ModuleDocument, AnEditThatChangesNothingIsNoStep) {
    ModuleDocument document = Loaded();
    EXPECT_FALSE(document.SetColour(kJanuaryText, document.Colour(kJanuaryText)));
    EXPECT_FALSE(document.SetColours(Numbered(0x10)));
    EXPECT_FALSE(document.CanUndo());
    // Nor does it cut off what could be redone.
    ASSERT_TRUE(document.SetColour(kJanuaryText, 1u));
    ASSERT_TRUE(document.Undo());
    EXPECT_FALSE(document.SetColour(kJanuaryText, document.Colour(kJanuaryText)));
    EXPECT_TRUE(document.CanRedo());
}

TEST(ModuleDocument, ASuccessfulLoadReplacesTheModuleAndItsHistory) {
    ModuleDocument document = Loaded();
    ASSERT_TRUE(document.SetColour(kJanuaryText, 1u));
    ASSERT_TRUE(document.SetColour(kJanuaryText, 2u));
    ASSERT_TRUE(document.Undo());
    document.Replace(NativePath(3, 'q'), ModuleBuild::First, Numbered(0x40));
    EXPECT_EQ(document.Path(), NativePath(3, 'q'));
    EXPECT_EQ(document.Build(), ModuleBuild::First);
    EXPECT_EQ(document.Colours(), Numbered(0x40));
    EXPECT_FALSE(document.CanUndo());
    EXPECT_FALSE(document.CanRedo());
}

TEST(ModuleDocument, OneStepCanChangeAllTwentyFourColours) {
    ModuleDocument document = Loaded();
    ASSERT_TRUE(document.SetColours(Numbered(0x90)));
    EXPECT_EQ(document.Colours(), Numbered(0x90));
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(document.Colours(), Numbered(0x10));
    EXPECT_FALSE(document.CanUndo());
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
    ModuleDocument document = Loaded();
    ASSERT_EQ(document.Colour(kJanuaryText), kLoaded);
    int index = 0;
    for (const Step& step : GetParam().steps) {
        bool changed = false;
        switch (step.action) {
        case Action::Edit1: changed = document.SetColour(kJanuaryText, 1u); break;
        case Action::Edit2: changed = document.SetColour(kJanuaryText, 2u); break;
        case Action::Edit3: changed = document.SetColour(kJanuaryText, 3u); break;
        case Action::Undo: changed = document.Undo(); break;
        case Action::Redo: changed = document.Redo(); break;
        }
        EXPECT_EQ(changed, step.changed) << "step " << index;
        EXPECT_EQ(document.Colour(kJanuaryText), step.januaryText) << "step " << index;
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
