#pragma once

#include <windows.h>

namespace prismonth::control_ids {

// Controls of the main window. Month rows are a base plus the month index 0 (January) to 11.
inline constexpr int kFileLabel = 100;
inline constexpr int kFileBox = 101;
inline constexpr int kBrowse = 102;
inline constexpr int kMonthHeading = 103;
inline constexpr int kTextHeading = 104;
inline constexpr int kContextHeading = 105;
inline constexpr int kInstructions = 106;
inline constexpr int kSave = 107;
inline constexpr int kQuit = IDCANCEL;  // Esc anywhere quits too
inline constexpr int kCredits = 108;
inline constexpr int kNote = 109;
inline constexpr int kNoteAddress = 110;
inline constexpr int kMonthLabelBase = 200;
inline constexpr int kTextSwatchBase = 300;
inline constexpr int kContextSwatchBase = 400;

}  // namespace prismonth::control_ids
