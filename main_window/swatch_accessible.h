#pragma once

#include <windows.h>

namespace prismonth {

// Answers a screen reader's WM_GETOBJECT for a swatch's client area: the swatch's text as its
// name, a push button as its role, its colour as "#RRGGBB" for its value, and pressing it as its
// default action; everything else as the system's standard object says. Returns 0, for
// DefWindowProc, when the request is for another object or cannot be answered.
LRESULT AnswerSwatchObjectRequest(HWND swatch, WPARAM wParam, LPARAM lParam);

}  // namespace prismonth
