// The keyboard half of the main window: the shortcuts, Tab order, the arrows across the swatches
// and Enter. The window does its own navigation instead of IsDialogMessage, whose Tab order
// would follow the swatches' stacking rather than the months.

#include <iterator>

#include "commands.h"
#include "main_window.h"
#include "window_class.h"

namespace prismonth {

HACCEL MainWindow::CreateShortcuts() {
    // Laid out by hand: one shortcut a line.
    // clang-format off
    ACCEL shortcuts[] = {
        {FVIRTKEY | FCONTROL, 'O', commands::kOpen},
        {FVIRTKEY | FCONTROL, 'S', commands::kSave},
        {FVIRTKEY | FCONTROL, 'Z', commands::kUndo},
        {FVIRTKEY | FCONTROL, 'Y', commands::kRedo},
        {FVIRTKEY | FCONTROL | FSHIFT, 'Z', commands::kRedo},
        {FVIRTKEY | FCONTROL, 'C', commands::kCopy},
        {FVIRTKEY | FCONTROL, VK_INSERT, commands::kCopy},
        {FVIRTKEY | FCONTROL, 'V', commands::kPaste},
        {FVIRTKEY | FSHIFT, VK_INSERT, commands::kPaste},
        {FVIRTKEY | FCONTROL, 'I', commands::kImport},
        {FVIRTKEY | FCONTROL, 'E', commands::kExport},
        {FVIRTKEY, VK_ESCAPE, commands::kQuit},  // anywhere in the window
    };
    // clang-format on
    return ::CreateAcceleratorTableW(shortcuts, static_cast<int>(std::size(shortcuts)));
}

bool MainWindow::TranslateKeyboard(MSG& message) {
    if (!window_ || (message.hwnd != window_.Get() && !::IsChild(window_.Get(), message.hwnd))) {
        return false;
    }
    if (shortcuts_ && ::TranslateAcceleratorW(window_.Get(), shortcuts_.Get(), &message)) {
        return true;
    }
    if (message.message != WM_KEYDOWN) {
        return false;
    }
    switch (message.wParam) {
    case VK_TAB:
        ShowKeyboardCues();
        MoveFocus(::GetKeyState(VK_SHIFT) < 0);
        return true;
    case VK_RETURN:
        // No default button: Enter presses only a button that has the focus (and a swatch, which
        // handles it itself).
        if (IsWindowClass(message.hwnd, L"BUTTON")) {
            ::SendMessageW(message.hwnd, BM_CLICK, 0, 0);
            return true;
        }
        return false;
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
        if (!grid_.SlotOf(message.hwnd)) return false;  // the text boxes move their caret
        ShowKeyboardCues();
        MoveFocusAcrossSwatches(message.hwnd, message.wParam);
        return true;
    default: return false;
    }
}

void MainWindow::MoveFocus(bool backwards) {
    const auto count = static_cast<int>(tabOrder_.size());
    if (count == 0) {
        return;
    }
    int current = -1;
    for (int i = 0; i < count; ++i) {
        if (tabOrder_[static_cast<std::size_t>(i)] == ::GetFocus()) current = i;
    }
    const int step = backwards ? count - 1 : 1;
    int next = current < 0 ? (backwards ? count - 1 : 0) : (current + step) % count;
    for (int tried = 0; tried < count; ++tried, next = (next + step) % count) {
        const HWND candidate = tabOrder_[static_cast<std::size_t>(next)];
        if (::IsWindowEnabled(candidate) && ::IsWindowVisible(candidate)) {
            ::SetFocus(candidate);
            if (IsWindowClass(candidate, L"EDIT")) {
                ::SendMessageW(candidate, EM_SETSEL, 0, -1);
            }
            return;
        }
    }
}

// Up and Down by month, Left and Right between the columns, as the core moves on its grid.
void MainWindow::MoveFocusAcrossSwatches(HWND from, WPARAM arrow) {
    GridMove move = GridMove::Up;
    switch (arrow) {
    case VK_UP: move = GridMove::Up; break;
    case VK_DOWN: move = GridMove::Down; break;
    case VK_LEFT: move = GridMove::Left; break;
    case VK_RIGHT: move = GridMove::Right; break;
    default: return;
    }
    ::SetFocus(grid_.SwatchAt(SlotAfter(*grid_.SlotOf(from), move)));
}

// The keyboard is in use: show the focus cue, as dialog navigation does.
void MainWindow::ShowKeyboardCues() {
    ::SendMessageW(window_.Get(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

}  // namespace prismonth
