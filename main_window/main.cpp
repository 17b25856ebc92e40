#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "main_window.h"
#include "message_loop.h"
#include "system_services/message_box.h"

namespace {

// What "Open with", a file dropped on the program's icon or a shortcut hands the program. The
// runtime has split the command line already, before wWinMain: no shell32 at start for it.
std::vector<std::wstring> PathsOnCommandLine() {
    std::vector<std::wstring> paths;
    for (int i = 1; i < __argc; ++i) {
        paths.emplace_back(__wargv[i]);
    }
    return paths;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    try {
        const auto window = prismonth::MainWindow::Create(instance, showCommand, PathsOnCommandLine());
        if (!window) {
            return 1;
        }
        return prismonth::RunMessageLoop(*window);
    } catch (...) {
        // Only setting up, before the window handles anything, can fail here: the window's own
        // procedure keeps whatever its handlers throw.
        prismonth::ShowErrorBoxForCurrentException(nullptr);
        return 1;
    }
}
