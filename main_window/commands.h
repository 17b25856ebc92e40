#pragma once

#include <windows.h>

namespace prismonth::commands {

// What the user can ask of the window, as WM_COMMAND ids: a button, its keyboard shortcuts and
// its menu item ask with the same id. Apart from every other control's id, and multiples of 16
// below 0xF000, so that each can also stand in the window's system menu.
inline constexpr int kOpen = 0x1000;    // "...", Ctrl+O
inline constexpr int kSave = 0x1010;    // Save, Ctrl+S
inline constexpr int kQuit = 0x1020;    // Quit, Esc
inline constexpr int kUndo = 0x1030;    // Ctrl+Z
inline constexpr int kRedo = 0x1040;    // Ctrl+Y, Ctrl+Shift+Z
inline constexpr int kCopy = 0x1050;    // Ctrl+C, Ctrl+Insert
inline constexpr int kPaste = 0x1060;   // Ctrl+V, Shift+Insert
inline constexpr int kImport = 0x1070;  // Ctrl+I, and in the system menu
inline constexpr int kExport = 0x1080;  // Ctrl+E, and in the system menu

}  // namespace prismonth::commands
