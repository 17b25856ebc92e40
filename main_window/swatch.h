#pragma once

#include <windows.h>

namespace prismonth {

// A colour swatch: a control of our own that shows one colour with a sunken border. A click, or
// Space or Enter while it has the focus, or BM_CLICK, is reported to its parent as WM_COMMAND
// with BN_CLICKED. Disabled swatches receive no input, so they ignore clicks. Screen readers
// find a push button named by the swatch's window text, with its colour as "#RRGGBB" for value;
// a change of colour is announced to them.
inline constexpr wchar_t kSwatchClassName[] = L"PrismonthSwatch";

void RegisterSwatchClass(HINSTANCE instance);

COLORREF GetSwatchColour(HWND swatch);
void SetSwatchColour(HWND swatch, COLORREF colour);

}  // namespace prismonth
