#include "support/running_program.h"

#include <chrono>
#include <thread>

#include "support/program_path.h"

namespace prismonth::test_support {
namespace {

struct FoundWindow {
    DWORD processId;
    HWND window;
};

BOOL CALLBACK FindProcessWindow(HWND window, LPARAM found) noexcept {
    auto* search = reinterpret_cast<FoundWindow*>(found);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    wchar_t title[32] = {};
    ::GetWindowTextW(window, title, 32);
    if (owner == search->processId && ::lstrcmpW(title, L"Prismonth") == 0 && ::IsWindowVisible(window)) {
        search->window = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

RunningProgram::RunningProgram(const std::vector<std::wstring>& arguments) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    std::wstring commandLine = L"\"" + ProgramPath() + L"\"";
    for (const std::wstring& argument : arguments) {
        commandLine += L" \"" + argument + L"\"";
    }
    started_ = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                &process_) != FALSE;
}

RunningProgram::~RunningProgram() {
    if (!started_) return;
    if (::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) ::TerminateProcess(process_.hProcess, 99);
    ::CloseHandle(process_.hThread);
    ::CloseHandle(process_.hProcess);
}

HWND RunningProgram::WaitForWindow() const {
    FoundWindow search{process_.dwProcessId, nullptr};
    for (int tries = 0; tries < 500 && search.window == nullptr; ++tries) {
        ::EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&search));
        if (search.window == nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return search.window;
}

std::optional<DWORD> RunningProgram::WaitForExit() const {
    if (::WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    ::GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

}  // namespace prismonth::test_support
