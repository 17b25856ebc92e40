#include <windows.h>

#include "main_window.h"
#include "message_loop.h"
#include "system_services/ole_session.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    const prismonth::OleSession ole;  // files dropped on the window arrive through OLE
    const auto window = prismonth::MainWindow::Create(instance, showCommand);
    if (!window) {
        return 1;
    }
    return prismonth::RunMessageLoop(*window);
}
