#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace prismonth::test_support {

// The built program started in a process of its own, as the shell starts it, and ended by force
// if a test leaves it running.
class RunningProgram {
public:
    // Each argument is quoted on the command line, as the shell quotes a path it hands over.
    explicit RunningProgram(const std::vector<std::wstring>& arguments = {});
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool Started() const { return started_; }
    // The thread that runs the program's window, for a DialogWatcher.
    DWORD ThreadId() const { return process_.dwThreadId; }

    // The program's visible main window, or nothing after ten seconds.
    HWND WaitForWindow() const;

    // The exit code once the program has ended, or nothing after ten seconds.
    std::optional<DWORD> WaitForExit() const;

private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

}  // namespace prismonth::test_support
