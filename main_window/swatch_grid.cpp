#include "swatch_grid.h"

#include "colour_tables/colour_text.h"
#include "control_ids.h"
#include "swatch.h"
#include "module_files/text_encoding.h"

namespace prismonth {
namespace {

const wchar_t* ColumnName(ColourColumn column) {
    return column == ColourColumn::Text ? L"text colour" : L"context menu colour";
}

// The month of a row's control: its id less the row's base, when the id is in that row.
std::optional<std::size_t> MonthOf(int id, int base) {
    if (id < base || id >= base + static_cast<int>(kMonthCount)) return std::nullopt;
    return static_cast<std::size_t>(id - base);
}

}  // namespace

bool SwatchGrid::TakeMonthRowControl(int id, HWND control) {
    using namespace control_ids;
    if (const auto month = MonthOf(id, kMonthLabelBase)) {
        monthLabels_[*month] = control;
    } else if (const auto month = MonthOf(id, kTextSwatchBase)) {
        textSwatches_[*month] = control;
    } else if (const auto month = MonthOf(id, kContextSwatchBase)) {
        contextSwatches_[*month] = control;
    } else {
        return false;
    }
    return true;
}

void SwatchGrid::StackLaterMonthsOnTop() const {
    // Tab order is kept apart from this stacking (see MainWindow::MoveFocus), so it still runs
    // January first.
    for (std::size_t month = 0; month < kMonthCount; ++month) {
        for (const HWND swatch : {textSwatches_[month], contextSwatches_[month]}) {
            ::SetWindowPos(swatch, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
}

void SwatchGrid::SetMonthNames(const MonthNames& monthNames) {
    monthNames_ = monthNames;
    for (std::size_t month = 0; month < kMonthCount; ++month) {
        ::SetWindowTextW(monthLabels_[month], monthNames_[month].c_str());
        for (const ColourColumn column : kColourColumns) {
            const ColourSlot slot{column, month};
            ::SetWindowTextW(SwatchAt(slot), SwatchName(slot).c_str());
        }
    }
}

void SwatchGrid::AddTips(HWND owner, HINSTANCE instance, const ModuleDocument& document) {
    tips_.Create(owner, instance);
    for (std::size_t month = 0; month < kMonthCount; ++month) {
        for (const ColourColumn column : kColourColumns) {
            const ColourSlot slot{column, month};
            tips_.Add(SwatchAt(slot), SwatchTip(slot, document));
        }
    }
}

void SwatchGrid::Show(const ModuleDocument& document) {
    for (std::size_t month = 0; month < kMonthCount; ++month) {
        for (const ColourColumn column : kColourColumns) {
            const ColourSlot slot{column, month};
            SetSwatchColour(SwatchAt(slot), document.Colour(slot));
            SetSwatchNote(SwatchAt(slot), StoredNote(slot, document));
            tips_.SetText(SwatchAt(slot), SwatchTip(slot, document));
        }
    }
}

void SwatchGrid::Enable(bool enabled) const {
    for (std::size_t month = 0; month < kMonthCount; ++month) {
        ::EnableWindow(monthLabels_[month], enabled);
        ::EnableWindow(textSwatches_[month], enabled);
        ::EnableWindow(contextSwatches_[month], enabled);
    }
}

HWND SwatchGrid::SwatchAt(ColourSlot slot) const {
    return (slot.column == ColourColumn::Text ? textSwatches_ : contextSwatches_).at(slot.month);
}

std::optional<ColourSlot> SwatchGrid::SlotOf(HWND window) const {
    if (window == nullptr) return std::nullopt;
    for (std::size_t month = 0; month < kMonthCount; ++month) {
        if (window == textSwatches_[month]) return ColourSlot{ColourColumn::Text, month};
        if (window == contextSwatches_[month]) return ColourSlot{ColourColumn::Context, month};
    }
    return std::nullopt;
}

// "January text colour": what a screen reader announces for the swatch.
std::wstring SwatchGrid::SwatchName(ColourSlot slot) const {
    return monthNames_.at(slot.month) + L" " + ColumnName(slot.column);
}

// "January, text colour: #1E90FF (30, 144, 255)", and "...; stored out of range" when the module
// stores a component that the colour does not show.
std::wstring SwatchGrid::SwatchTip(ColourSlot slot, const ModuleDocument& document) const {
    std::wstring tip = monthNames_.at(slot.month) + L", " + ColumnName(slot.column) + L": " +
                       WidenUtf8(DescribeColour(document.Colour(slot)));
    const std::wstring note = StoredNote(slot, document);
    if (!note.empty()) tip.append(L"; ").append(note);
    return tip;
}

// "stored out of range" while the module stores a component that is no number from 0 to 1, from
// the load until a save writes the colour shown; empty otherwise. What it stores exactly is for
// prismonth-cli show to tell: the window keeps to the colours it would write.
std::wstring SwatchGrid::StoredNote(ColourSlot slot, const ModuleDocument& document) {
    return document.IsStoredOutOfRange(slot) ? L"stored out of range" : L"";
}

}  // namespace prismonth
