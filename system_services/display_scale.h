#pragma once

// What the window system says of the screen's dots per inch. The per-monitor functions of
// Windows 10 are looked up when first asked for, so that the program still starts on Windows 7;
// where they are missing, the system's own figures stand in for them.

#include <windows.h>

namespace prismonth {

// The system's dots per inch: what a window is made for before it knows its monitor.
int SystemDotsPerInch();

// The dots per inch of the monitor the window is on (GetDpiForWindow), else the system's.
int DotsPerInchOf(HWND window);

// A system metric (GetSystemMetrics's SM_...) as it is at a number of dots per inch
// (GetSystemMetricsForDpi), else as it is for the system.
int SystemMetricAt(int index, int dotsPerInch);

// The window's frame around a client area of the given size, at a number of dots per inch
// (AdjustWindowRectExForDpi), else at the system's; its top left is where the client's is.
RECT FrameAroundClient(SIZE client, DWORD style, DWORD extendedStyle, int dotsPerInch);

}  // namespace prismonth
