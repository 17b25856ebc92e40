// The editing half of the main window: recolouring, undo and redo, the clipboard, and showing the
// module being edited in the swatch grid.

#include <optional>
#include <string>

#include "colour_tables/colour_text.h"
#include "main_window.h"
#include "system_services/clipboard.h"
#include "module_files/text_encoding.h"

namespace prismonth {

void MainWindow::OnSwatchClicked(HWND swatch) {
    const std::optional<ColourSlot> slot = grid_.SlotOf(swatch);
    if (!slot || !document_.IsLoaded()) return;
    if (const std::optional<COLORREF> chosen = PickColour(window_.Get(), document_.Colour(*slot), customColours_)) {
        Recolour(*slot, *chosen);
    }
}

void MainWindow::Recolour(ColourSlot slot, ColourValue colour) {
    if (document_.SetColour(slot, colour)) grid_.Show(document_);
}

void MainWindow::OnUndo() {
    if (document_.Undo()) grid_.Show(document_);
}

void MainWindow::OnRedo() {
    if (document_.Redo()) grid_.Show(document_);
}

void MainWindow::OnCopy() {
    const HWND focus = ::GetFocus();
    if (const std::optional<ColourSlot> slot = grid_.SlotOf(focus)) {
        if (!PutClipboardText(window_.Get(), WidenUtf8(FormatColourHex(document_.Colour(*slot))))) {
            ::MessageBeep(MB_ICONWARNING);
        }
    } else if (focus != nullptr && ::IsChild(window_.Get(), focus)) {
        ::SendMessageW(focus, WM_COPY, 0, 0);  // the text boxes copy their selection as always
    }
}

void MainWindow::OnPaste() {
    const HWND focus = ::GetFocus();
    const std::optional<ColourSlot> slot = grid_.SlotOf(focus);
    if (!slot) return;
    const std::optional<std::wstring> text = ClipboardText(window_.Get());
    const std::optional<ColourValue> colour = text ? ParseColourText(NarrowToUtf8(*text)) : std::nullopt;
    if (!colour) {
        ::MessageBeep(MB_ICONWARNING);  // not a colour: nothing changes, and no box in the way
        return;
    }
    Recolour(*slot, *colour);
}

}  // namespace prismonth
