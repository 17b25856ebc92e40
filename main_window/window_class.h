#pragma once

#include <windows.h>

namespace prismonth {

// Whether a window is of the named class ("EDIT", "BUTTON", ...), ignoring case.
bool IsWindowClass(HWND window, const wchar_t* name);

}  // namespace prismonth
