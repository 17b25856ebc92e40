#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "main_window/control_ids.h"
#include "main_window/control_layout.h"
#include "support/window_fixture.h"

namespace prismonth {
namespace {

using namespace control_ids;
using test_support::ClientRectOf;
using test_support::WindowText;

class MainWindowStart : public test_support::WindowTest {};

TEST_F(MainWindowStart, OpensWithEveryEditingControlDisabled) {
    EXPECT_EQ(WindowText(Window()), L"Prismonth");
    for (int month = 0; month < 12; ++month) {
        EXPECT_EQ(TextSwatch(month), RGB(255, 255, 255)) << month;
        EXPECT_EQ(ContextSwatch(month), RGB(255, 255, 255)) << month;
        EXPECT_FALSE(::IsWindowEnabled(Control(kTextSwatchBase + month))) << month;
        EXPECT_FALSE(::IsWindowEnabled(Control(kContextSwatchBase + month))) << month;
        EXPECT_FALSE(::IsWindowEnabled(Control(kMonthLabelBase + month))) << month;
    }
    for (int id : {kMonthHeading, kTextHeading, kContextHeading, kInstructions, kSave}) {
        EXPECT_FALSE(::IsWindowEnabled(Control(id))) << id;
    }
    for (int id : {kFileLabel, kFileBox, kBrowse, kQuit, kCredits, kNote, kNoteAddress}) {
        EXPECT_TRUE(::IsWindowEnabled(Control(id))) << id;
    }
    EXPECT_EQ(FileBoxText(), L"");
    EXPECT_EQ(::GetFocus(), Control(kFileBox));
}

// The names the window must show in each language the tests run it in.
const std::map<std::string, std::array<const wchar_t*, 12>> kMonthNames = {
    {"en",
     {L"January", L"February", L"March", L"April", L"May", L"June", L"July", L"August", L"September", L"October",
      L"November", L"December"}},
    {"de",
     {L"Januar", L"Februar", L"M\u00e4rz", L"April", L"Mai", L"Juni", L"Juli", L"August", L"September", L"Oktober",
      L"November", L"Dezember"}},
    {"fr",
     {L"janvier", L"f\u00e9vrier", L"mars", L"avril", L"mai", L"juin", L"juillet", L"ao\u00fbt", L"septembre",
      L"octobre", L"novembre", L"d\u00e9cembre"}},
};

TEST_F(MainWindowStart, NamesTheMonthsInTheUsersLocale) {
    // The test run sets the user's locale and says which language it is; English by default.
    const char* language = std::getenv("PRISMONTH_TEST_LANGUAGE");
    const auto names = kMonthNames.at(language != nullptr ? language : "en");
    for (int month = 0; month < 12; ++month) {
        EXPECT_EQ(WindowText(Control(kMonthLabelBase + month)), names[static_cast<std::size_t>(month)]);
    }
}

TEST_F(MainWindowStart, ShowsTheFixedTexts) {
    const std::vector<std::pair<int, std::wstring>> texts = {
        {kFileLabel, L"File:"},
        {kBrowse, L"..."},
        {kMonthHeading, L"Month"},
        {kTextHeading, L"Text Colour"},
        {kContextHeading, L"Context/Options Menu"},
        {kInstructions, L"Click the boxes to change colour"},
        {kSave, L"Save"},
        {kQuit, L"Quit"},
        {kCredits, L"Discovery by Morvelt (great work!), application by Quandrel."},
        {kNote,
         L"NOTE: This may cause your homebrew to no longer work - to fix this, see the following page "
         L"for details."},
        {kNoteAddress, L"http://forum.example.org/forum/showthread.php?tid=1175"},
    };
    for (const auto& [id, text] : texts) {
        EXPECT_EQ(WindowText(Control(id)), text) << id;
    }
}

TEST_F(MainWindowStart, IsCentredFixedAndCannotBeMaximised) {
    RECT client{};
    ::GetClientRect(Window(), &client);
    EXPECT_EQ(client.right, 346);   // 5190 twips at 96 dots per inch
    EXPECT_EQ(client.bottom, 422);  // 6330 twips

    const LONG style = ::GetWindowLongW(Window(), GWL_STYLE);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_TRUE(style & WS_SYSMENU);

    RECT frame{};
    ::GetWindowRect(Window(), &frame);
    EXPECT_NEAR((frame.left + frame.right) / 2, ::GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_NEAR((frame.top + frame.bottom) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2, 1);
}

struct PlaceCase {
    int id;
    RECT pixels;  // left, top, right, bottom at 96 dots per inch
};

std::ostream& operator<<(std::ostream& out, const PlaceCase& c) { return out << "control " << c.id; }

class ControlPlaces : public test_support::WindowTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(ControlPlaces, SitWhereTheLayoutPutsThem) {
    const RECT actual = ClientRectOf(Control(GetParam().id));
    const RECT& expected = GetParam().pixels;
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    At96Dpi, ControlPlaces,
    ::testing::Values(PlaceCase{kFileBox, {48, 12, 277, 31}}, PlaceCase{kBrowse, {288, 12, 321, 33}},
                      PlaceCase{kMonthLabelBase + 0, {24, 72, 110, 85}},
                      PlaceCase{kMonthLabelBase + 11, {24, 248, 110, 261}},
                      PlaceCase{kTextSwatchBase + 0, {120, 72, 165, 89}},
                      PlaceCase{kTextSwatchBase + 1, {120, 88, 165, 105}},
                      PlaceCase{kContextSwatchBase + 11, {232, 248, 277, 265}}, PlaceCase{kSave, {84, 296, 181, 321}},
                      PlaceCase{kQuit, {236, 296, 333, 321}}, PlaceCase{kCredits, {16, 340, 327, 357}},
                      PlaceCase{kNote, {16, 360, 327, 389}}, PlaceCase{kNoteAddress, {20, 392, 325, 411}}));

TEST_F(MainWindowStart, LabelsThatSizeToTheirTextShowAllOfIt) {
    for (int id : {kFileLabel, kMonthHeading, kTextHeading, kContextHeading, kInstructions}) {
        const HWND label = Control(id);
        const std::wstring text = WindowText(label);
        const HDC dc = ::GetDC(label);
        const HGDIOBJ previous = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(label, WM_GETFONT, 0, 0)));
        SIZE extent{};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        ::SelectObject(dc, previous);
        ::ReleaseDC(label, dc);
        RECT place = ClientRectOf(label);
        EXPECT_GE(place.right - place.left, extent.cx) << id;
    }
}

TEST_F(MainWindowStart, LaterMonthsSwatchCoversTheRowItOverlaps) {
    for (int base : {kTextSwatchBase, kContextSwatchBase}) {
        for (int month = 1; month < 12; ++month) {
            const RECT later = ClientRectOf(Control(base + month));
            const POINT sharedRow{(later.left + later.right) / 2, later.top};
            EXPECT_EQ(::ChildWindowFromPointEx(Window(), sharedRow, CWP_ALL), Control(base + month)) << month;
        }
    }
}

TEST_F(MainWindowStart, ReadOnlyBoxesTakeNoTyping) {
    for (int id : {kFileBox, kNoteAddress}) {
        const std::wstring before = WindowText(Control(id));
        ::SendMessageW(Control(id), WM_CHAR, L'x', 0);
        EXPECT_EQ(WindowText(Control(id)), before) << id;
        EXPECT_TRUE(::GetWindowLongW(Control(id), GWL_STYLE) & ES_READONLY);
    }
}

}  // namespace
}  // namespace prismonth
