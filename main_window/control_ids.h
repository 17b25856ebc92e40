#pragma once

#include "commands.h"

namespace prismonth::control_ids {

// Controls of the main window. Month rows are a base plus the month index 0 (January) to 11.
inline constexpr int kFileLabel = 100;
inline constexpr int kFileBox = 101;
inline constexpr int kBrowse = commands::kOpen;  // each button's id is its command's
inline constexpr int kMonthHeading = 103;
inline constexpr int kTextHeading = 104;
inline constexpr int kContextHeading = 105;
inline constexpr int kInstructions = 106;
inline constexpr int kSave = commands::kSave;
inline constexpr int kQuit = commands::kQuit;
inline constexpr int kCredits = 108;
inline constexpr int kNote = 109;
inline constexpr int kNoteAddress = 110;
inline constexpr int kMonthLabelBase = 200;
inline constexpr int kTextSwatchBase = 300;
inline constexpr int kContextSwatchBase = 400;

}  // namespace prismonth::control_ids
