#pragma once

#include <windows.h>

namespace prismonth::commands {

// What the keyboard shortcuts ask for, as WM_COMMAND ids: apart from every control's id, and
// multiples of 16 below 0xF000, so that the same ids can also stand in the window's system menu.
inline constexpr int kOpen = 0x1000;    // Ctrl+O: as "..."
inline constexpr int kSave = 0x1010;    // Ctrl+S: as Save, while it is enabled
inline constexpr int kUndo = 0x1020;    // Ctrl+Z
inline constexpr int kRedo = 0x1030;    // Ctrl+Y, Ctrl+Shift+Z
inline constexpr int kCopy = 0x1040;    // Ctrl+C
inline constexpr int kPaste = 0x1050;   // Ctrl+V
inline constexpr int kImport = 0x1060;  // Ctrl+I, and in the system menu
inline constexpr int kExport = 0x1070;  // Ctrl+E, and in the system menu

}  // namespace prismonth::commands
