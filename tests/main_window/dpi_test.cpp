// The window at the dots per inch the test run sets: with the Wine prefix's LogPixels, and
// PRISMONTH_TEST_DPI saying which (96 when unset; see run_at_dpi.cmake). Every place and size is
// the layout's twips at that scale, every text fits, and a change of scale while the window runs
// lays it out as a start at the new scale does, losing nothing.

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "main_window/control_ids.h"
#include "support/running_program.h"
#include "support/window_fixture.h"
#include "system_services/gdi_resources.h"

namespace prismonth {
namespace {

using namespace control_ids;
using test_support::ClientRectOf;
using test_support::ContextColourOf;
using test_support::TextColourOf;
using test_support::WindowText;

int RunDotsPerInch() {
    const char* dotsPerInch = std::getenv("PRISMONTH_TEST_DPI");
    return dotsPerInch != nullptr ? std::atoi(dotsPerInch) : 96;
}

// twips × DPI / 1440, to the nearest pixel.
int Scaled(int twips, int dotsPerInch) { return (twips * dotsPerInch + 720) / 1440; }

// The window's controls in twips, from the left and top of the client area.
struct PlaceInTwips {
    int id;
    int left, top, width, height;
    bool sizesToText = false;  // then the size is its text's, not the table's
    bool wraps = false;
};

std::vector<PlaceInTwips> LayoutInTwips() {
    std::vector<PlaceInTwips> places = {
        {kFileLabel, 300, 180, 285, 195, true},
        {kFileBox, 720, 180, 3435, 285},
        {kBrowse, 4320, 180, 495, 315},
        {kMonthHeading, 360, 660, 540, 195, true},
        {kTextHeading, 1620, 660, 990, 195, true},
        {kContextHeading, 2940, 660, 1920, 195, true},
        {kInstructions, 1800, 4020, 2415, 195, true},
        {kSave, 1260, 4440, 1455, 375},
        {kQuit, 3540, 4440, 1455, 375},
        {kCredits, 240, 5100, 4665, 255},
        {kNote, 240, 5400, 4665, 435, false, true},
        {kNoteAddress, 300, 5880, 4575, 285},
    };
    for (int month = 0; month < 12; ++month) {
        const int top = 1080 + 240 * month;
        places.push_back({kMonthLabelBase + month, 360, top, 1290, 195});
        places.push_back({kTextSwatchBase + month, 1800, top, 675, 255});
        places.push_back({kContextSwatchBase + month, 3480, top, 675, 255});
    }
    return places;
}

bool IsSwatch(int id) { return id >= kTextSwatchBase && id < kContextSwatchBase + 12; }

// The controls whose text must be seen whole: the labels and the buttons.
bool ShowsText(int id) { return id != kFileBox && id != kNoteAddress && !IsSwatch(id); }

SIZE ClientSize(HWND window) {
    RECT client{};
    ::GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// The client size and every control's place of a window of the program, even of another process.
void ExpectLaidOutAt(HWND window, int dotsPerInch) {
    SCOPED_TRACE("at " + std::to_string(dotsPerInch) + " dots per inch");
    const SIZE client = ClientSize(window);
    EXPECT_EQ(client.cx, Scaled(5190, dotsPerInch));
    EXPECT_EQ(client.cy, Scaled(6330, dotsPerInch));
    for (const PlaceInTwips& place : LayoutInTwips()) {
        SCOPED_TRACE("control " + std::to_string(place.id));
        const HWND control = ::GetDlgItem(window, place.id);
        ASSERT_NE(control, nullptr);
        const RECT actual = ClientRectOf(control);
        EXPECT_EQ(actual.left, Scaled(place.left, dotsPerInch));
        EXPECT_EQ(actual.top, Scaled(place.top, dotsPerInch));
        if (place.sizesToText) {
            EXPECT_GT(actual.right, actual.left);
            EXPECT_GT(actual.bottom, actual.top);
        } else {
            EXPECT_EQ(actual.right - actual.left, Scaled(place.width, dotsPerInch));
            EXPECT_EQ(actual.bottom - actual.top, Scaled(place.height, dotsPerInch));
        }
    }
}

// The metrics of a font as GDI gives it in a window's DC, or the screen's for none.
TEXTMETRICW MetricsOf(HFONT font, HWND window = nullptr) {
    const UniqueWindowDC dc = DeviceContextOf(window);
    const UniqueSelection selected = SelectInto(dc.Get().dc, font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc.Get().dc, &metrics);
    return metrics;
}

// The extent of a control's text in its own font: on one line, or wrapped at its width.
SIZE TextExtent(HWND control, bool wraps) {
    const std::wstring text = WindowText(control);
    RECT client{};
    ::GetClientRect(control, &client);
    const UniqueWindowDC dc = DeviceContextOf(control);
    const UniqueSelection selected =
        SelectInto(dc.Get().dc, reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT bounds{0, 0, wraps ? client.right : 0, 0};
    ::DrawTextW(dc.Get().dc, text.c_str(), -1, &bounds,
                DT_CALCRECT | DT_NOPREFIX | (wraps ? DT_WORDBREAK : DT_SINGLELINE));
    return {bounds.right, bounds.bottom};
}

// The text of every label and button fits its control, in a font of 8.25 points at the scale
// and of a face that scales; the text boxes are in that font too. The swatches show no text.
void ExpectTextsFitAt(HWND window, int dotsPerInch) {
    SCOPED_TRACE("at " + std::to_string(dotsPerInch) + " dots per inch");
    for (const PlaceInTwips& place : LayoutInTwips()) {
        if (IsSwatch(place.id)) continue;
        SCOPED_TRACE("control " + std::to_string(place.id));
        const HWND control = ::GetDlgItem(window, place.id);
        const auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr);
        LOGFONTW description{};
        ASSERT_NE(::GetObjectW(font, sizeof description, &description), 0);
        EXPECT_EQ(description.lfHeight, -((825 * dotsPerInch + 3600) / 7200));

        const TEXTMETRICW metrics = MetricsOf(font, control);
        EXPECT_NE(metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE), 0) << "a raster face";

        if (!ShowsText(place.id)) continue;
        RECT client{};
        ::GetClientRect(control, &client);
        const SIZE text = TextExtent(control, place.wraps);
        EXPECT_LE(text.cx, client.right) << ::testing::PrintToString(WindowText(control));
        EXPECT_LE(text.cy, client.bottom) << ::testing::PrintToString(WindowText(control));
    }
}

// The window's icons, small and large, and the sizes the system has for them at each scale.
struct IconSizes {
    int small;
    int large;
};
const std::map<int, IconSizes> kIconSizes = {{96, {16, 32}}, {120, {20, 40}}, {144, {24, 48}}, {192, {32, 64}}};

int IconWidth(HWND window, WPARAM which) {
    const auto icon = reinterpret_cast<HICON>(::SendMessageW(window, WM_GETICON, which, 0));
    ICONINFO info{};
    if (icon == nullptr || !::GetIconInfo(icon, &info)) return 0;
    BITMAP bitmap{};
    ::GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor != nullptr) ::DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr) ::DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

void ExpectIconsFor(HWND window, int dotsPerInch) {
    EXPECT_EQ(IconWidth(window, ICON_SMALL), kIconSizes.at(dotsPerInch).small) << dotsPerInch;
    EXPECT_EQ(IconWidth(window, ICON_BIG), kIconSizes.at(dotsPerInch).large) << dotsPerInch;
}

// Every control's place and the client size, to compare two layouts whole.
std::map<int, std::vector<LONG>> Places(HWND window) {
    std::map<int, std::vector<LONG>> places;
    const SIZE client = ClientSize(window);
    places[0] = {client.cx, client.cy};
    for (const PlaceInTwips& place : LayoutInTwips()) {
        const RECT rect = ClientRectOf(::GetDlgItem(window, place.id));
        places[place.id] = {rect.left, rect.top, rect.right, rect.bottom};
    }
    return places;
}

// WM_DPICHANGED as the system sends it when the window moves to a monitor of another scale: the
// suggested rectangle keeps the window's frame around the client area of the new scale.
RECT SendScaleChange(HWND window, int dotsPerInch) {
    RECT frame{};
    ::GetWindowRect(window, &frame);
    const SIZE client = ClientSize(window);
    const RECT suggested{frame.left, frame.top, frame.right - client.cx + Scaled(5190, dotsPerInch),
                         frame.bottom - client.cy + Scaled(6330, dotsPerInch)};
    ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dotsPerInch, dotsPerInch), reinterpret_cast<LPARAM>(&suggested));
    return suggested;
}

class WindowAtDpi : public test_support::ModuleWindowTest {
protected:
    void SetUp() override {
        ModuleWindowTest::SetUp();
        // What the run set is what the system says, or nothing here tests that scale.
        const HDC screen = ::GetDC(nullptr);
        ASSERT_EQ(::GetDeviceCaps(screen, LOGPIXELSX), dotsPerInch_) << "the run's LogPixels";
        ::ReleaseDC(nullptr, screen);
    }

    HWND Tooltip() const {
        HWND tooltip = nullptr;
        while ((tooltip = ::FindWindowExW(nullptr, tooltip, TOOLTIPS_CLASSW, nullptr)) != nullptr) {
            if (::GetWindow(tooltip, GW_OWNER) == Window()) return tooltip;
        }
        return nullptr;
    }

    const int dotsPerInch_ = RunDotsPerInch();
};

TEST_F(WindowAtDpi, PlacesEveryControlAtItsTwips) { ExpectLaidOutAt(Window(), dotsPerInch_); }

TEST_F(WindowAtDpi, ShowsEveryTextWhole) { ExpectTextsFitAt(Window(), dotsPerInch_); }

TEST_F(WindowAtDpi, HasIconsOfTheScalesSizes) { ExpectIconsFor(Window(), dotsPerInch_); }

// A pixel thick at 96 dots per inch, as thick as 15 twips at any other scale.
TEST_F(WindowAtDpi, DrawsTheLineAsThickAsItsTwips) {
    const std::map<int, int> thickness = {{96, 1}, {120, 1}, {144, 2}, {192, 2}};
    const int top = Scaled(4920, dotsPerInch_);
    const int left = Scaled(120, dotsPerInch_);
    const int right = Scaled(5100, dotsPerInch_);  // the last pixel of the line
    ::RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const COLORREF line = ::GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    ASSERT_NE(line, face);
    const HDC dc = ::GetDC(Window());
    for (const int x : {left, (left + right) / 2, right}) {
        SCOPED_TRACE("x " + std::to_string(x));
        EXPECT_EQ(::GetPixel(dc, x, top - 1), face);
        for (int y = top; y < top + thickness.at(dotsPerInch_); ++y) EXPECT_EQ(::GetPixel(dc, x, y), line) << y;
        EXPECT_EQ(::GetPixel(dc, x, top + thickness.at(dotsPerInch_)), face);
    }
    EXPECT_EQ(::GetPixel(dc, left - 1, top), face);
    EXPECT_EQ(::GetPixel(dc, right + 1, top), face);
    ::ReleaseDC(Window(), dc);
}

// To 144 dots per inch and back, or from 144 to 96 and back: at each end the window is as a start
// at that scale lays it out, and the module, its history, the focus and the tooltips stay.
TEST_F(WindowAtDpi, ChangesScaleAndBackLosingNothing) {
    ASSERT_TRUE(Open(WriteModule(L"vshmain.prx", 1)).empty());
    window_->Recolour({ColourColumn::Text, 2}, RGB(1, 2, 3));
    window_->Recolour({ColourColumn::Context, 9}, RGB(4, 5, 6));
    const HWND focused = Control(kTextSwatchBase + 4);
    ::SetFocus(focused);
    const auto atStart = Places(Window());
    const int other = dotsPerInch_ == 144 ? 96 : 144;

    const RECT suggested = SendScaleChange(Window(), other);
    PumpMessages();
    RECT frame{};
    ::GetWindowRect(Window(), &frame);
    EXPECT_TRUE(::EqualRect(&frame, &suggested)) << "the suggested rectangle taken";
    ExpectLaidOutAt(Window(), other);
    ExpectTextsFitAt(Window(), other);
    ExpectIconsFor(Window(), other);
    if (other == 96) {
        // The start at 96, as the layout's own test knows it.
        EXPECT_EQ(Places(Window()).at(kBrowse), (std::vector<LONG>{288, 12, 321, 33}));
        EXPECT_EQ(Places(Window()).at(kContextSwatchBase + 11), (std::vector<LONG>{232, 248, 277, 265}));
    }

    SendScaleChange(Window(), dotsPerInch_);
    PumpMessages();
    EXPECT_EQ(Places(Window()), atStart);
    ExpectIconsFor(Window(), dotsPerInch_);

    EXPECT_EQ(::GetFocus(), focused);
    EXPECT_EQ(TextSwatch(2), RGB(1, 2, 3));
    EXPECT_EQ(ContextSwatch(9), RGB(4, 5, 6));
    EXPECT_EQ(TextSwatch(3), TextColourOf(3));
    EXPECT_EQ(ContextSwatch(8), ContextColourOf(8));
    ASSERT_NE(Tooltip(), nullptr);
    EXPECT_EQ(::SendMessageW(Tooltip(), TTM_GETTOOLCOUNT, 0, 0), 24);

    PressKey('Z', kCtrl);
    EXPECT_EQ(ContextSwatch(9), ContextColourOf(9)) << "the history kept";
    EXPECT_EQ(TextSwatch(2), RGB(1, 2, 3));
    PressKey('Z', kCtrl);
    EXPECT_EQ(TextSwatch(2), TextColourOf(2));
}

// A font file for this process alone, while the object lives.
class PrivateFont {
public:
    explicit PrivateFont(const wchar_t* path)
        : path_(path), added_(::AddFontResourceExW(path, FR_PRIVATE, nullptr) > 0) {}
    ~PrivateFont() {
        if (added_) ::RemoveFontResourceExW(path_, FR_PRIVATE, nullptr);
    }
    PrivateFont(const PrivateFont&) = delete;
    PrivateFont& operator=(const PrivateFont&) = delete;
    bool Added() const { return added_; }

private:
    const wchar_t* path_;
    bool added_;
};

bool IsRasterFace(const wchar_t* face) {
    const HFONT font = ::CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face);
    const TEXTMETRICW metrics = MetricsOf(font);
    ::DeleteObject(font);
    return (metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) == 0;
}

// Where "MS Sans Serif" is the system's raster face, which scales only in steps, every text is in
// its TrueType form instead. Wine's own raster file of that face, for this process alone, makes it
// so; the tests' prefix has none. A suite of its own: in a process that has asked for the face
// before, Wine would keep giving what it found then.
class RasterFace : public test_support::WindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(raster_.Added()) << "Wine's raster MS Sans Serif";
        ASSERT_TRUE(IsRasterFace(L"MS Sans Serif")) << "not raster: nothing to test";
        WindowTest::SetUp();
    }

    PrivateFont raster_{L"Z:\\usr\\share\\wine\\fonts\\sserife.fon"};  // outlives the window
};

TEST_F(RasterFace, GivesWayToItsTrueTypeForm) {
    for (const int id : {kFileLabel, kMonthHeading, kInstructions, kMonthLabelBase, kNote, kSave}) {
        const auto font = reinterpret_cast<HFONT>(::SendMessageW(Control(id), WM_GETFONT, 0, 0));
        LOGFONTW description{};
        ASSERT_NE(::GetObjectW(font, sizeof description, &description), 0);
        EXPECT_STREQ(description.lfFaceName, L"Microsoft Sans Serif") << id;
    }
    ExpectTextsFitAt(Window(), RunDotsPerInch());
}

// The program itself, started as the shell starts it, at the run's scale.
TEST(ProgramAtDpi, LaysItsWindowOutAtTheScale) {
    test_support::RunningProgram program;
    ASSERT_TRUE(program.Started());
    const HWND window = program.WaitForWindow();
    ASSERT_NE(window, nullptr);
    ExpectLaidOutAt(window, RunDotsPerInch());
}

}  // namespace
}  // namespace prismonth
