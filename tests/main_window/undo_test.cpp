#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "main_window/control_ids.h"
#include "support/window_fixture.h"

namespace prismonth {
namespace {

using namespace control_ids;
using test_support::Bytes;
using test_support::ContextColourOf;
using test_support::TextColourOf;

class EditHistory : public test_support::ModuleWindowTest {
protected:
    void LoadFixture() {
        path_ = WriteModule(L"vshmain.prx", 1);
        ASSERT_TRUE(Open(path_).empty());
        ::SetFocus(Control(kFileBox));
    }

    // A colour picked for a swatch through the real chooser.
    void Pick(int swatchId, COLORREF colour) {
        ASSERT_EQ(ClickAnswering(swatchId, {test_support::ConfirmColour(colour)}), 1);
    }

    std::vector<std::wstring> SaveMessages() {
        std::vector<std::wstring> texts;
        for (const auto& box : MessagesDuring([&] { Click(kSave); })) texts.push_back(box.text);
        return texts;
    }

    std::filesystem::path path_;
};

// ---- Sequences of picks and keys, and the two swatches they touch after each step.

enum class Act { PickRed, PickGreen, PickBlueForMarch, CtrlZ, CtrlY, CtrlShiftZ };

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

struct After {
    Act act;
    COLORREF january;  // January's text swatch afterwards
    COLORREF march;    // March's context swatch afterwards
};

struct SequenceCase {
    const char* name;
    std::vector<After> steps;
};

std::ostream& operator<<(std::ostream& out, const SequenceCase& c) { return out << c.name; }

class UndoSequences : public EditHistory, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(UndoSequences, LeaveTheSwatchesAsExpected) {
    LoadFixture();
    int index = 0;
    for (const After& step : GetParam().steps) {
        switch (step.act) {
        case Act::PickRed: Pick(kTextSwatchBase, kRed); break;
        case Act::PickGreen: Pick(kTextSwatchBase, kGreen); break;
        case Act::PickBlueForMarch: Pick(kContextSwatchBase + 2, kBlue); break;
        case Act::CtrlZ: PressKey('Z', kCtrl); break;
        case Act::CtrlY: PressKey('Y', kCtrl); break;
        case Act::CtrlShiftZ: PressKey('Z', kCtrl | kShift); break;
        }
        EXPECT_EQ(TextSwatch(0), step.january) << "step " << index;
        EXPECT_EQ(ContextSwatch(2), step.march) << "step " << index;
        ++index;
    }
}

const COLORREF kJanuary = TextColourOf(0);
const COLORREF kMarch = ContextColourOf(2);

// Laid out by hand: a case's steps read as one sequence.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, UndoSequences,
    ::testing::Values(
        SequenceCase{"EditEditUndoRedo",
                     {{Act::PickRed, kRed, kMarch}, {Act::PickBlueForMarch, kRed, kBlue},
                      {Act::CtrlZ, kRed, kMarch}, {Act::CtrlY, kRed, kBlue}}},
        SequenceCase{"RedoWithShiftZ",
                     {{Act::PickRed, kRed, kMarch}, {Act::PickGreen, kGreen, kMarch}, {Act::CtrlZ, kRed, kMarch},
                      {Act::CtrlZ, kJanuary, kMarch}, {Act::CtrlShiftZ, kRed, kMarch},
                      {Act::CtrlShiftZ, kGreen, kMarch}}},
        SequenceCase{"UndoPastTheStart",
                     {{Act::CtrlZ, kJanuary, kMarch}, {Act::PickRed, kRed, kMarch}, {Act::CtrlZ, kJanuary, kMarch},
                      {Act::CtrlZ, kJanuary, kMarch}, {Act::CtrlY, kRed, kMarch}, {Act::CtrlY, kRed, kMarch}}},
        SequenceCase{"ANewEditAfterAnUndoDropsTheRedoSteps",
                     {{Act::PickRed, kRed, kMarch}, {Act::PickGreen, kGreen, kMarch}, {Act::CtrlZ, kRed, kMarch},
                      {Act::PickBlueForMarch, kRed, kBlue}, {Act::CtrlY, kRed, kBlue}, {Act::CtrlZ, kRed, kMarch},
                      {Act::CtrlZ, kJanuary, kMarch}, {Act::CtrlY, kRed, kMarch}}},
        SequenceCase{"PickingTheSameColourIsNoStep",
                     {{Act::PickRed, kRed, kMarch}, {Act::PickRed, kRed, kMarch}, {Act::CtrlZ, kJanuary, kMarch}}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(EditHistory, UndoAfterASaveIsWhatTheNextSaveWrites) {
    LoadFixture();
    const Bytes original = test_support::ReadWholeFile(path_);
    Pick(kTextSwatchBase + 4, RGB(9, 99, 199));
    EXPECT_EQ(SaveMessages(), std::vector<std::wstring>{L"Done."});
    EXPECT_FALSE(test_support::ReadWholeFile(path_) == original);

    ::SetFocus(Control(kFileBox));
    PressKey('Z', kCtrl);
    EXPECT_EQ(TextSwatch(4), TextColourOf(4));
    EXPECT_EQ(SaveMessages(), std::vector<std::wstring>{L"Done."});
    // The fixture's colours are already quantised, so the module is back byte for byte.
    EXPECT_TRUE(test_support::ReadWholeFile(path_) == original);

    PressKey('Y', kCtrl);
    EXPECT_EQ(TextSwatch(4), RGB(9, 99, 199));
}

// A load that goes wrong after some editing: the edits, what can be undone and what can be
// redone all stay.
struct BadLoadCase {
    const char* name;
    bool lockTheFile;  // otherwise a length of no known build
    std::wstring messageStart;
};

std::ostream& operator<<(std::ostream& out, const BadLoadCase& c) { return out << c.name; }

class BadLoads : public EditHistory, public ::testing::WithParamInterface<BadLoadCase> {};

TEST_P(BadLoads, KeepTheModuleAndItsHistory) {
    LoadFixture();
    Pick(kTextSwatchBase, kRed);
    Pick(kTextSwatchBase, kGreen);
    ::SetFocus(Control(kFileBox));
    PressKey('Z', kCtrl);
    ASSERT_EQ(TextSwatch(0), kRed);

    const auto other = folder_ / L"other.prx";
    std::vector<test_support::SeenMessageBox> seen;
    if (GetParam().lockTheFile) {
        WriteModule(L"other.prx", 2, 5);
        const HANDLE lock =
            ::CreateFileW(other.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(lock, INVALID_HANDLE_VALUE);
        seen = Open(other);
        ::CloseHandle(lock);
    } else {
        test_support::WriteWholeFile(other, test_support::SeededBytes(4096, 3));
        seen = Open(other);
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text.rfind(GetParam().messageStart, 0), 0u) << seen[0].text;

    EXPECT_EQ(FileBoxText(), path_.wstring());
    EXPECT_EQ(TextSwatch(0), kRed);
    ::SetFocus(Control(kFileBox));
    PressKey('Y', kCtrl);
    EXPECT_EQ(TextSwatch(0), kGreen);
    PressKey('Z', kCtrl);
    PressKey('Z', kCtrl);
    EXPECT_EQ(TextSwatch(0), TextColourOf(0));
    EXPECT_FALSE(window_->Document().CanUndo());
    EXPECT_EQ(window_->Document().Path(), path_.wstring());
}

INSTANTIATE_TEST_SUITE_P(Cases, BadLoads,
                         ::testing::Values(BadLoadCase{"Refused", false, L"Invalid file!"},
                                           BadLoadCase{"Failed", true, L"Error 32 occurred! ("}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditHistory, ASuccessfulLoadStartsAFreshHistory) {
    LoadFixture();
    Pick(kTextSwatchBase, kRed);
    const auto second = WriteModule(L"second.prx", 2, 8);
    ASSERT_TRUE(Open(second).empty());
    ::SetFocus(Control(kFileBox));
    PressKey('Z', kCtrl);
    EXPECT_EQ(TextSwatch(0), TextColourOf(0));  // the second module's own colour, not red
    EXPECT_FALSE(window_->Document().CanUndo());
    EXPECT_EQ(FileBoxText(), second.wstring());
}

}  // namespace
}  // namespace prismonth
