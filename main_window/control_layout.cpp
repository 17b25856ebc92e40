#include "control_layout.h"

#include <windows.h>

#include "colour_tables/colour_table.h"
#include "control_ids.h"

namespace prismonth {

using namespace control_ids;

std::vector<ControlEntry> MainWindowLayout() {
    // Laid out by hand: a control takes a line or two, as a form would list it.
    // clang-format off
    std::vector<ControlEntry> layout = {
        {.id = kFileLabel, .kind = ControlKind::Label, .text = L"File:",
         .left = 300, .top = 180, .width = 285, .height = 195, .sizesToText = true},
        {.id = kFileBox, .kind = ControlKind::TextBox, .left = 720, .top = 180, .width = 3435, .height = 285},
        {.id = kBrowse, .kind = ControlKind::Button, .text = L"...",
         .left = 4320, .top = 180, .width = 495, .height = 315},
        {.id = kMonthHeading, .kind = ControlKind::Label, .text = L"Month", .left = 360, .top = 660,
         .width = 540, .height = 195, .font = FontStyle::Bold, .sizesToText = true, .startsDisabled = true},
        {.id = kTextHeading, .kind = ControlKind::Label, .text = L"Text Colour", .left = 1620, .top = 660,
         .width = 990, .height = 195, .font = FontStyle::Bold, .sizesToText = true, .startsDisabled = true},
        {.id = kContextHeading, .kind = ControlKind::Label, .text = L"Context/Options Menu", .left = 2940,
         .top = 660, .width = 1920, .height = 195, .font = FontStyle::Bold, .sizesToText = true,
         .startsDisabled = true},
    };
    for (int month = 0; month < static_cast<int>(kMonthCount); ++month) {
        const int top = 1080 + 240 * month;
        layout.push_back({.id = kMonthLabelBase + month, .kind = ControlKind::Label, .text = L"Month",
                          .left = 360, .top = top, .width = 1290, .height = 195, .startsDisabled = true});
        layout.push_back({.id = kTextSwatchBase + month, .kind = ControlKind::Swatch, .left = 1800, .top = top,
                          .width = 675, .height = 255, .startsDisabled = true});
        layout.push_back({.id = kContextSwatchBase + month, .kind = ControlKind::Swatch, .left = 3480,
                          .top = top, .width = 675, .height = 255, .startsDisabled = true});
    }
    const std::vector<ControlEntry> rest = {
        {.id = kInstructions, .kind = ControlKind::Label, .text = L"Click the boxes to change colour",
         .left = 1800, .top = 4020, .width = 2415, .height = 195, .font = FontStyle::Italic,
         .sizesToText = true, .startsDisabled = true},
        {.id = kSave, .kind = ControlKind::Button, .text = L"Save", .left = 1260, .top = 4440, .width = 1455,
         .height = 375, .startsDisabled = true},
        {.id = kQuit, .kind = ControlKind::Button, .text = L"Quit", .left = 3540, .top = 4440, .width = 1455,
         .height = 375},
        {.id = kCredits, .kind = ControlKind::Label,
         .text = L"Discovery by Morvelt (great work!), application by Quandrel.", .left = 240, .top = 5100,
         .width = 4665, .height = 255},
        {.id = kNote, .kind = ControlKind::Label,
         .text = L"NOTE: This may cause your homebrew to no longer work - to fix this, see the following "
                 L"page for details.",
         .left = 240, .top = 5400, .width = 4665, .height = 435, .font = FontStyle::Bold, .wraps = true},
        {.id = kNoteAddress, .kind = ControlKind::TextBox, .text = kDetailsAddress, .left = 300, .top = 5880,
         .width = 4575, .height = 285},
    };
    layout.insert(layout.end(), rest.begin(), rest.end());
    // clang-format on
    return layout;
}

int TwipsToPixels(int twips, int dotsPerInch) { return ::MulDiv(twips, dotsPerInch, 1440); }

}  // namespace prismonth
