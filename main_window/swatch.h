#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace prismonth {

// A colour swatch: a control of our own that shows one colour with a sunken border. A click, or
// Space or Enter while it has the focus, or BM_CLICK, is reported to its parent as WM_COMMAND
// with BN_CLICKED. Disabled swatches receive no input, so they ignore clicks. Screen readers
// find a push button named by the swatch's window text, with its colour as "#RRGGBB" for value,
// followed by its note when it has one; a change of either is announced to them.
inline constexpr wchar_t kSwatchClassName[] = L"PrismonthSwatch";

void RegisterSwatchClass(HINSTANCE instance);

COLORREF GetSwatchColour(HWND swatch);
void SetSwatchColour(HWND swatch, COLORREF colour);

// What a screen reader hears after the colour, such as what the module really stores; empty for
// nothing.
std::wstring GetSwatchNote(HWND swatch);
void SetSwatchNote(HWND swatch, std::wstring_view note);

}  // namespace prismonth
