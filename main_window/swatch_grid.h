#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>

#include "colour_tables/colour_table.h"
#include "module_document.h"
#include "swatch_tips.h"

namespace prismonth {

// The grid of the window: a label and two swatches for each month. It knows which window shows
// which slot, what each swatch is called and what its tip says, and shows a document's colours.
class SwatchGrid {
public:
    using MonthNames = std::array<std::wstring, kMonthCount>;

    // Takes a control of the window's layout when its id is a month label's or a swatch's;
    // false for any other control.
    bool TakeMonthRowControl(int id, HWND control);

    // Each later month's swatches lie over the bottom edge of the ones above them.
    void StackLaterMonthsOnTop() const;

    // The months' names in the labels, and each swatch's name, which screen readers say.
    void SetMonthNames(const MonthNames& monthNames);

    // Tooltips for the swatches, showing the document's colours; made once the window shows.
    void AddTips(HWND owner, HINSTANCE instance, const ModuleDocument& document);

    // The document's colours in the swatches and their tips.
    void Show(const ModuleDocument& document);

    // The labels and the swatches, enabled or not.
    void Enable(bool enabled) const;

    HWND SwatchAt(ColourSlot slot) const;
    // The slot a window shows, or nothing when it is no swatch of the grid.
    std::optional<ColourSlot> SlotOf(HWND window) const;

private:
    std::wstring SwatchName(ColourSlot slot) const;
    std::wstring SwatchTip(ColourSlot slot, const ModuleDocument& document) const;
    static std::wstring StoredNote(ColourSlot slot, const ModuleDocument& document);

    std::array<HWND, kMonthCount> monthLabels_{};
    std::array<HWND, kMonthCount> textSwatches_{};
    std::array<HWND, kMonthCount> contextSwatches_{};
    MonthNames monthNames_;
    SwatchTips tips_;
};

}  // namespace prismonth
