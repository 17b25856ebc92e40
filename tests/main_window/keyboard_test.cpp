#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <utility>
#include <string>
#include <vector>

#include "main_window/control_ids.h"
#include "support/window_fixture.h"

namespace prismonth {
namespace {

using namespace control_ids;
using test_support::TextColourOf;

class Keyboard : public test_support::ModuleWindowTest {
protected:
    void LoadFixture() {
        path_ = WriteModule(L"vshmain.prx", 2);
        ASSERT_TRUE(Open(path_).empty());
    }
    std::filesystem::path path_;
};

TEST_F(Keyboard, CtrlOOpensTheOpenDialog) {
    const auto path = WriteModule(L"chosen.prx", 1);
    std::wstring title;
    const auto answer = [&](HWND dialog) {
        title = test_support::WindowText(dialog);
        test_support::ConfirmFileName(path.wstring())(dialog);
    };
    EXPECT_EQ(PressKeyAnswering('O', kCtrl, {answer}), 1);
    EXPECT_EQ(title, L"Select vshmain.prx file to open");
    EXPECT_EQ(FileBoxText(), path.wstring());
    ExpectColoursOfTheFixture();
}

TEST_F(Keyboard, CtrlSSavesAndSaysDone) {
    LoadFixture();
    window_->Recolour({ColourColumn::Context, 7}, RGB(0, 0, 0));
    ::SetFocus(Control(kTextSwatchBase + 1));
    const auto seen = MessagesDuring([&] { PressKey('S', kCtrl); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, L"Done.");
    const auto context =
        test_support::GetFloats(test_support::ReadWholeFile(path_), LayoutOf(ModuleBuild::Second).contextTableOffset);
    EXPECT_EQ(context[21], 0.0f);
    EXPECT_EQ(context[22], 0.0f);
    EXPECT_EQ(context[23], 0.0f);
}

TEST_F(Keyboard, CtrlSDoesNothingBeforeALoad) {
    test_support::DialogWatcher watcher([](HWND dialog) { test_support::PressUntilClosed(dialog, IDOK); });
    PressKey('S', kCtrl);
    watcher.Finish();
    EXPECT_EQ(watcher.DialogCount(), 0);
}

TEST_F(Keyboard, EnterOnAFocusedSwatchOpensTheChooser) {
    LoadFixture();
    ::SetFocus(Control(kContextSwatchBase + 9));
    EXPECT_EQ(PressKeyAnswering(VK_RETURN, kNoModifier, {test_support::ConfirmColour(RGB(77, 88, 99))}), 1);
    EXPECT_EQ(ContextSwatch(9), RGB(77, 88, 99));
    EXPECT_EQ(::GetFocus(), Control(kContextSwatchBase + 9));
}

// ---- The arrows across the grid of swatches.

struct ArrowCase {
    int from;  // control id
    WORD key;
    int to;
};

std::ostream& operator<<(std::ostream& out, const ArrowCase& c) {
    return out << "from " << c.from << " key " << c.key << " to " << c.to;
}

class Arrows : public Keyboard, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(Arrows, MoveTheFocusAcrossTheGridAndStopAtItsEdges) {
    LoadFixture();
    ::SetFocus(Control(GetParam().from));
    PressKey(GetParam().key);
    EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), GetParam().to);
}

constexpr int kText = kTextSwatchBase;
constexpr int kContext = kContextSwatchBase;

INSTANTIATE_TEST_SUITE_P(
    Grid, Arrows,
    ::testing::Values(ArrowCase{kText + 0, VK_DOWN, kText + 1}, ArrowCase{kText + 5, VK_UP, kText + 4},
                      ArrowCase{kContext + 3, VK_DOWN, kContext + 4}, ArrowCase{kText + 6, VK_RIGHT, kContext + 6},
                      ArrowCase{kContext + 6, VK_LEFT, kText + 6},
                      // the edges
                      ArrowCase{kText + 0, VK_UP, kText + 0}, ArrowCase{kContext + 0, VK_UP, kContext + 0},
                      ArrowCase{kText + 11, VK_DOWN, kText + 11}, ArrowCase{kContext + 11, VK_DOWN, kContext + 11},
                      ArrowCase{kText + 8, VK_LEFT, kText + 8}, ArrowCase{kContext + 8, VK_RIGHT, kContext + 8}));

TEST_F(Keyboard, ArrowsInATextBoxLeaveTheFocusThere) {
    LoadFixture();
    ::SetFocus(Control(kFileBox));
    PressKey(VK_DOWN);
    PressKey(VK_RIGHT);
    EXPECT_EQ(::GetFocus(), Control(kFileBox));
}

// Whether any pixel along the swatch's second row differs from its colour: the dotted focus
// rectangle lies there when it is drawn.
bool DrawsAFocusCue(HWND swatch, COLORREF colour) {
    ::RedrawWindow(swatch, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT area{};
    ::GetClientRect(swatch, &area);
    const HDC dc = ::GetDC(swatch);
    bool differs = false;
    for (int x = 1; x < area.right - 1; ++x) {
        if (::GetPixel(dc, x, 1) != colour) differs = true;
    }
    ::ReleaseDC(swatch, dc);
    return differs;
}

TEST_F(Keyboard, TheSwatchesFocusCueFollowsTheKeyboardCueState) {
    LoadFixture();
    const HWND january = Control(kTextSwatchBase);
    ::SetFocus(january);
    EXPECT_TRUE(DrawsAFocusCue(january, TextSwatch(0)));
    // What the window system hands down when the cues are to be hidden, and shown again.
    ::SendMessageW(january, WM_UPDATEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
    EXPECT_FALSE(DrawsAFocusCue(january, TextSwatch(0)));
    ::SendMessageW(january, WM_UPDATEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEACCEL), 0);
    EXPECT_FALSE(DrawsAFocusCue(january, TextSwatch(0)));
    ::SendMessageW(january, WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    EXPECT_TRUE(DrawsAFocusCue(january, TextSwatch(0)));
    // Only where the focus is.
    EXPECT_FALSE(DrawsAFocusCue(Control(kTextSwatchBase + 1), TextSwatch(1)));
}

// The messages the main window receives while a test runs on its thread.
std::vector<std::pair<UINT, WPARAM>> g_received;
HWND g_watched = nullptr;

LRESULT CALLBACK RecordMessage(int code, WPARAM wParam, LPARAM lParam) noexcept {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    try {
        if (code == HC_ACTION && sent->hwnd == g_watched) g_received.emplace_back(sent->message, sent->wParam);
    } catch (...) {
        // Nothing may unwind through the hook chain; the count then falls short and fails.
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(Keyboard, NavigatingByKeyboardAsksForTheFocusCues) {
    LoadFixture();
    g_watched = Window();
    g_received.clear();
    const HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, RecordMessage, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    ::SetFocus(Control(kTextSwatchBase + 3));
    PressKey(VK_DOWN);
    PressKey(VK_TAB);
    ::UnhookWindowsHookEx(hook);
    const std::pair<UINT, WPARAM> showCues{WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS)};
    EXPECT_EQ(std::count(g_received.begin(), g_received.end(), showCues), 2);
}

}  // namespace
}  // namespace prismonth
