#pragma once

#include <vector>

namespace prismonth {

enum class ControlKind { Label, TextBox, Button, Swatch };
enum class FontStyle { Regular, Bold, Italic };

// One control of the main window. Places and sizes are in twips (1440 to the inch) from the
// client area's top left, converted to pixels in one place.
struct ControlEntry {
    int id = 0;
    ControlKind kind = ControlKind::Label;
    const wchar_t* text = L"";
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    FontStyle font = FontStyle::Regular;
    bool sizesToText = false;
    bool startsDisabled = false;
    bool wraps = false;
};

inline constexpr int kClientWidthTwips = 5190;
inline constexpr int kClientHeightTwips = 6330;

// The separator line above the credits, in twips: from left to right inclusive, a pixel thick at
// 96 dots per inch.
struct SeparatorLine {
    int left, top, right, thickness;
};
inline constexpr SeparatorLine kSeparator{120, 4920, 5100, 15};

// The address of the page about the risk to homebrew.
inline constexpr wchar_t kDetailsAddress[] = L"http://forum.example.org/forum/showthread.php?tid=1175";

// Every control, in tab order.
std::vector<ControlEntry> MainWindowLayout();

int TwipsToPixels(int twips, int dotsPerInch);

}  // namespace prismonth
