#pragma once

#include <windows.h>

namespace prismonth::control_ids {

// Controls of the main window. Month rows are a base plus the month index 0 (January) to 11.
inline constexpr int kFileDescription = 100;   // lblFileDes
inline constexpr int kFile = 101;              // txtFile
inline constexpr int kFileBrowse = 102;        // cmdFileBrowse
inline constexpr int kMonthHeading = 103;      // lblMonthDes
inline constexpr int kTextHeading = 104;       // lblTextDes
inline constexpr int kContextHeading = 105;    // lblContextDes
inline constexpr int kInstructions = 106;      // lblInstructions
inline constexpr int kSave = 107;              // cmdSave
inline constexpr int kQuit = IDCANCEL;         // cmdQuit; Esc anywhere quits too
inline constexpr int kCredits = 108;           // Label1
inline constexpr int kNote = 109;              // Label2
inline constexpr int kNoteAddress = 110;       // Text1
inline constexpr int kMonthLabelBase = 200;    // lblMonth(i)
inline constexpr int kTextSwatchBase = 300;    // picText(i)
inline constexpr int kContextSwatchBase = 400; // picContext(i)

}  // namespace prismonth::control_ids
