#pragma once

#include <windows.h>

#include <string>

namespace prismonth {

// One tooltip control for the swatches of a window: hovering a swatch shows its text. The
// tooltip belongs to the window and goes with it.
class SwatchTips {
public:
    // Made from the window's own thread; shows over the window whether it is active or not.
    void Create(HWND owner, HINSTANCE instance);

    void Add(HWND swatch, const std::wstring& text);
    // The text shown for a swatch already added, from now on.
    void SetText(HWND swatch, const std::wstring& text);

private:
    HWND owner_ = nullptr;
    HWND tooltip_ = nullptr;
};

}  // namespace prismonth
