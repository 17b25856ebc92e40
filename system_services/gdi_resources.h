#pragma once

// Owners of GDI objects and of the DCs and selections that painting and measuring hold.

#include <windows.h>

#include "module_files/unique_handle.h"

namespace prismonth {

using UniqueFont = UniqueHandle<HFONT, &::DeleteObject>;
using UniqueBrush = UniqueHandle<HBRUSH, &::DeleteObject>;
using UniqueIcon = UniqueHandle<HICON, &::DestroyIcon>;

// A window's DC, given back with ReleaseDC, which needs the window too.
struct WindowDC {
    HWND window = nullptr;
    HDC dc = nullptr;
    bool operator==(const WindowDC&) const = default;
};
inline void ReleaseWindowDC(WindowDC held) { ::ReleaseDC(held.window, held.dc); }
using UniqueWindowDC = UniqueHandle<WindowDC, &ReleaseWindowDC>;

// One WM_PAINT's painting, ended with EndPaint, which needs what BeginPaint filled in.
struct WindowPaint {
    HWND window = nullptr;
    PAINTSTRUCT paint{};
    bool operator==(const WindowPaint& other) const { return window == other.window && paint.hdc == other.paint.hdc; }
};
inline void EndWindowPaint(WindowPaint held) { ::EndPaint(held.window, &held.paint); }
using UniquePaint = UniqueHandle<WindowPaint, &EndWindowPaint>;

// An object selected into a DC, which gets the one it replaced back.
struct DCSelection {
    HDC dc = nullptr;
    HGDIOBJ previous = nullptr;
    bool operator==(const DCSelection&) const = default;
};
inline void RestoreSelection(DCSelection held) { ::SelectObject(held.dc, held.previous); }
using UniqueSelection = UniqueHandle<DCSelection, &RestoreSelection>;

// The DC of a window, or of the screen for none.
inline UniqueWindowDC DeviceContextOf(HWND window) {
    const HDC dc = ::GetDC(window);
    return dc != nullptr ? UniqueWindowDC({window, dc}) : UniqueWindowDC();
}

inline UniquePaint BeginWindowPaint(HWND window) {
    WindowPaint painting{window, {}};
    ::BeginPaint(window, &painting.paint);
    return UniquePaint(painting);
}

inline UniqueSelection SelectInto(HDC dc, HGDIOBJ object) {
    const HGDIOBJ previous = ::SelectObject(dc, object);
    return previous != nullptr ? UniqueSelection({dc, previous}) : UniqueSelection();
}

}  // namespace prismonth
