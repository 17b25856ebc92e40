#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "main_window/control_ids.h"
#include "support/program_path.h"

namespace prismonth {
namespace {

using testing::ProgramPath;

struct FoundWindow {
    DWORD processId;
    HWND window;
};

BOOL CALLBACK FindProcessWindow(HWND window, LPARAM found) {
    auto* search = reinterpret_cast<FoundWindow*>(found);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    wchar_t title[32] = {};
    ::GetWindowTextW(window, title, 32);
    if (owner == search->processId && std::wstring(title) == L"Prismonth" && ::IsWindowVisible(window)) {
        search->window = window;
        return FALSE;
    }
    return TRUE;
}

// The program started in a process of its own, ended by force if a test leaves it running.
class RunningProgram {
public:
    RunningProgram() {
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        std::wstring commandLine = L"\"" + ProgramPath() + L"\"";
        started_ = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                    &startup, &process_) != FALSE;
    }
    ~RunningProgram() {
        if (!started_) return;
        if (::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) ::TerminateProcess(process_.hProcess, 99);
        ::CloseHandle(process_.hThread);
        ::CloseHandle(process_.hProcess);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool Started() const { return started_; }

    HWND WaitForWindow() const {
        FoundWindow search{process_.dwProcessId, nullptr};
        for (int tries = 0; tries < 500 && search.window == nullptr; ++tries) {
            ::EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&search));
            if (search.window == nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return search.window;
    }

    // The exit code once the program has ended, or nothing after ten seconds.
    std::optional<DWORD> WaitForExit() const {
        if (::WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) return std::nullopt;
        DWORD code = 0;
        ::GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

struct ExitCase {
    const char* name;
    std::function<void(HWND window)> act;
};

std::ostream& operator<<(std::ostream& out, const ExitCase& c) { return out << c.name; }

class ProgramExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ProgramExit, EndsTheProgramAtOnce) {
    RunningProgram program;
    ASSERT_TRUE(program.Started());
    const HWND window = program.WaitForWindow();
    ASSERT_NE(window, nullptr);
    GetParam().act(window);
    const auto code = program.WaitForExit();
    ASSERT_TRUE(code.has_value()) << "still running";
    EXPECT_EQ(*code, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ProgramExit,
    ::testing::Values(
        ExitCase{"EscInTheFileBox",
                 [](HWND window) {
                     const HWND box = ::GetDlgItem(window, control_ids::kFileBox);
                     ::PostMessageW(box, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
                 }},
        ExitCase{"EscOnTheBrowseButton",
                 [](HWND window) {
                     const HWND button = ::GetDlgItem(window, control_ids::kBrowse);
                     ::PostMessageW(button, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
                 }},
        ExitCase{"QuitButton",
                 [](HWND window) { ::PostMessageW(::GetDlgItem(window, control_ids::kQuit), BM_CLICK, 0, 0); }},
        ExitCase{"CloseBox", [](HWND window) { ::PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace prismonth
