#include "message_loop.h"

#include <windows.h>

#include "main_window.h"

namespace prismonth {

int RunMessageLoop(MainWindow& window) {
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!window.TranslateKeyboard(message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}

}  // namespace prismonth
