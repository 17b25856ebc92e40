#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "main_window/control_ids.h"
#include "support/window_fixture.h"
#include "system_services/clipboard.h"

namespace prismonth {
namespace {

using namespace control_ids;
using test_support::ContextColourOf;
using test_support::TextColourOf;

class Clipboard : public test_support::ModuleWindowTest {
protected:
    void SetUp() override {
        ModuleWindowTest::SetUp();
        ASSERT_TRUE(Open(WriteModule(L"vshmain.prx", 1)).empty());
    }

    // The test's own side of the clipboard, through the window, as another program would.
    void PutText(const std::wstring& text) { ASSERT_TRUE(PutClipboardText(Window(), text)); }
    void EmptyTheClipboard() {
        ASSERT_TRUE(::OpenClipboard(Window()));
        ::EmptyClipboard();
        ::CloseClipboard();
    }
    std::optional<std::wstring> Text() { return ClipboardText(Window()); }
};

TEST_F(Clipboard, CopiesASwatchAndPastesItOnAnother) {
    ::SetFocus(Control(kTextSwatchBase + 10));
    PressKey('C', kCtrl);
    EXPECT_EQ(Text(), L"#0A141E");  // red 10, green 20, blue 30

    ::SetFocus(Control(kContextSwatchBase + 1));
    const auto seen = MessagesDuring([&] { PressKey('V', kCtrl); });
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(ContextSwatch(1), TextColourOf(10));
    EXPECT_EQ(TextSwatch(10), TextColourOf(10));

    PressKey('Z', kCtrl);  // a paste is one step
    EXPECT_EQ(ContextSwatch(1), ContextColourOf(1));
    EXPECT_FALSE(window_->Document().CanUndo());
}

TEST_F(Clipboard, CtrlInsertAndShiftInsertCopyAndPasteToo) {
    ::SetFocus(Control(kTextSwatchBase + 2));
    PressKey(VK_INSERT, kCtrl);
    EXPECT_EQ(Text(), L"#020406");
    ::SetFocus(Control(kTextSwatchBase + 3));
    PressKey(VK_INSERT, kShift);
    EXPECT_EQ(TextSwatch(3), TextColourOf(2));
}

TEST_F(Clipboard, TheTextBoxesStillCopyTheirOwnText) {
    const HWND address = Control(kNoteAddress);
    ::SetFocus(address);
    ::SendMessageW(address, EM_SETSEL, 0, -1);
    PressKey('C', kCtrl);
    EXPECT_EQ(Text(), L"http://forum.example.org/forum/showthread.php?tid=1175");
}

struct PasteCase {
    const char* name;
    std::wstring text;
    std::optional<COLORREF> colour;  // nothing: refused, the swatch keeps its colour
};

std::ostream& operator<<(std::ostream& out, const PasteCase& c) { return out << c.name; }

class Pasting : public Clipboard, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(Pasting, TakesColoursAndRefusesAnythingElseWithoutABox) {
    PutText(GetParam().text);
    ::SetFocus(Control(kTextSwatchBase + 6));
    const auto seen = MessagesDuring([&] { PressKey('V', kCtrl); });
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(TextSwatch(6), GetParam().colour.value_or(TextColourOf(6)));
    EXPECT_EQ(window_->Document().CanUndo(), GetParam().colour.has_value());
}

INSTANTIATE_TEST_SUITE_P(Texts, Pasting,
                         ::testing::Values(PasteCase{"Hash", L"#1E90FF", RGB(30, 144, 255)},
                                           PasteCase{"LowerCaseNoHash", L"fc0070", RGB(252, 0, 112)},
                                           PasteCase{"Short", L"#F0A", RGB(255, 0, 170)},
                                           PasteCase{"Functional", L"rgb(1, 2, 3)", RGB(1, 2, 3)},
                                           PasteCase{"Spaces", L"  40 50 60\r\n", RGB(40, 50, 60)},
                                           PasteCase{"Commas", L"70,80,90", RGB(70, 80, 90)},
                                           PasteCase{"Word", L"blue", std::nullopt},
                                           PasteCase{"OverTheTop", L"256 0 0", std::nullopt},
                                           PasteCase{"TooFewDigits", L"#1E90F", std::nullopt},
                                           PasteCase{"NonAscii", L"#1E90\u00C6F", std::nullopt},
                                           PasteCase{"Empty", L"", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Clipboard, NoTextOnTheClipboardChangesNothing) {
    EmptyTheClipboard();
    ::SetFocus(Control(kContextSwatchBase + 6));
    const auto seen = MessagesDuring([&] { PressKey('V', kCtrl); });
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(ContextSwatch(6), ContextColourOf(6));
    EXPECT_FALSE(window_->Document().CanUndo());
}

TEST_F(Clipboard, PastingOutsideTheSwatchesChangesNoColour) {
    PutText(L"#123456");
    ::SetFocus(Control(kFileBox));
    PressKey('V', kCtrl);
    EXPECT_FALSE(window_->Document().CanUndo());
    EXPECT_EQ(FileBoxText(), window_->Document().Path());
}

}  // namespace
}  // namespace prismonth
