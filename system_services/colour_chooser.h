#pragma once

#include <windows.h>

#include <array>
#include <optional>

namespace prismonth {

// The chooser's sixteen custom colours. The caller keeps one array for the whole run, so that the
// colours the user defines in one call are offered again in the next.
using CustomColours = std::array<COLORREF, 16>;

// The colour chooser, fully open and starting at initial. Returns the chosen colour, or nothing
// when the user cancels or the dialog fails.
std::optional<COLORREF> PickColour(HWND owner, COLORREF initial, CustomColours& customColours);

}  // namespace prismonth
