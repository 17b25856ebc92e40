// The editing half of the main window: recolouring, undo and redo, the clipboard, and showing the
// module being edited in the swatches, their tips and their names.

#include <optional>
#include <string>

#include "colour_tables/colour_text.h"
#include "control_ids.h"
#include "main_window.h"
#include "swatch.h"
#include "system_services/clipboard.h"
#include "system_services/text_encoding.h"

namespace prismonth {
namespace {

const wchar_t* ColumnName(ColourColumn column) {
    return column == ColourColumn::Text ? L"text colour" : L"context menu colour";
}

}  // namespace

HWND MainWindow::SwatchAt(ColourSlot slot) const {
    return (slot.column == ColourColumn::Text ? textSwatches_ : contextSwatches_).at(slot.month);
}

std::optional<ColourSlot> MainWindow::SlotOf(HWND control) const {
    for (std::size_t month = 0; month < 12; ++month) {
        if (control == textSwatches_[month]) return ColourSlot{ColourColumn::Text, month};
        if (control == contextSwatches_[month]) return ColourSlot{ColourColumn::Context, month};
    }
    return std::nullopt;
}

// "January text colour": what a screen reader announces for the swatch.
std::wstring MainWindow::SwatchName(ColourSlot slot) const {
    return monthNames_.at(slot.month) + L" " + ColumnName(slot.column);
}

// "January, text colour: #1E90FF (30, 144, 255)"
std::wstring MainWindow::SwatchTip(ColourSlot slot) const {
    return monthNames_.at(slot.month) + L", " + ColumnName(slot.column) + L": " +
           WidenUtf8(DescribeColour(document_.Colour(slot)));
}

void MainWindow::ShowDocument() {
    for (std::size_t month = 0; month < 12; ++month) {
        for (const ColourColumn column : {ColourColumn::Text, ColourColumn::Context}) {
            const ColourSlot slot{column, month};
            SetSwatchColour(SwatchAt(slot), document_.Colour(slot));
            tips_.SetText(SwatchAt(slot), SwatchTip(slot));
        }
    }
}

void MainWindow::OnSwatchClicked(HWND swatch) {
    const std::optional<ColourSlot> slot = SlotOf(swatch);
    if (!slot || !document_.IsLoaded()) return;
    if (const std::optional<COLORREF> chosen = PickColour(window_, document_.Colour(*slot), customColours_)) {
        Recolour(*slot, *chosen);
    }
}

void MainWindow::Recolour(ColourSlot slot, COLORREF colour) {
    if (document_.SetColour(slot, colour)) ShowDocument();
}

void MainWindow::OnUndo() {
    if (document_.Undo()) ShowDocument();
}

void MainWindow::OnRedo() {
    if (document_.Redo()) ShowDocument();
}

void MainWindow::OnCopy() {
    const HWND focus = ::GetFocus();
    if (const std::optional<ColourSlot> slot = SlotOf(focus)) {
        if (!PutClipboardText(window_, WidenUtf8(FormatColourHex(document_.Colour(*slot))))) {
            ::MessageBeep(MB_ICONWARNING);
        }
    } else if (focus != nullptr && ::IsChild(window_, focus)) {
        ::SendMessageW(focus, WM_COPY, 0, 0);  // the text boxes copy their selection as always
    }
}

void MainWindow::OnPaste() {
    const HWND focus = ::GetFocus();
    const std::optional<ColourSlot> slot = SlotOf(focus);
    if (!slot || !document_.IsLoaded()) return;
    const std::optional<std::wstring> text = ClipboardText(window_);
    const std::optional<ColourValue> colour = text ? ParseColourText(NarrowToUtf8(*text)) : std::nullopt;
    if (!colour) {
        ::MessageBeep(MB_ICONWARNING);  // not a colour: nothing changes, and no box in the way
        return;
    }
    Recolour(*slot, *colour);
}

}  // namespace prismonth
