#pragma once

namespace prismonth {

class MainWindow;

// Runs the program's event loop until the main window is gone; returns the exit code.
int RunMessageLoop(MainWindow& window);

}  // namespace prismonth
