#pragma once

namespace prismonth {

class MainWindow;

// Runs the program's event loop until the main window is gone; returns the exit code.
int RunMessageLoop(MainWindow& window);

// Handles every message already queued for this thread, as the event loop would, and returns.
void ProcessPendingMessages(MainWindow& window);

}  // namespace prismonth
