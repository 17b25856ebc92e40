#include <windows.h>

#include "main_window.h"
#include "message_loop.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    const auto window = prismonth::MainWindow::Create(instance, showCommand);
    if (!window) {
        return 1;
    }
    return prismonth::RunMessageLoop(*window);
}
