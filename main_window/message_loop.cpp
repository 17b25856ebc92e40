#include "message_loop.h"

#include <windows.h>

#include "main_window.h"

namespace prismonth {
namespace {

void Dispatch(MainWindow& window, MSG& message) {
    if (!window.TranslateKeyboard(message)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

}  // namespace

int RunMessageLoop(MainWindow& window) {
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        Dispatch(window, message);
    }
    return static_cast<int>(message.wParam);
}

void ProcessPendingMessages(MainWindow& window) {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            continue;
        }
        Dispatch(window, message);
    }
}

}  // namespace prismonth
