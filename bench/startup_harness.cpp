// Starts two programs in turn and measures each start: the time from creating the process to its
// main window being visible, and the peak working set once the window has settled.
//
//     startup_harness [--pairs N] [--warm-up N] [--settle MS] PROGRAM COMPARISON
//
// After the warm-up runs, the two programs run in pairs, the order alternating from pair to pair
// so that a drift of the machine falls on both alike. Prints every run, then a table of the
// medians, the median of the per-pair ratios and the two files' sizes.
//
// Under Wine the peak working set of another process comes from the Linux side (VmHWM of the
// process's /proc entry); the harness reads that too, through the Z: drive, and prints both, so
// that the two can be compared.

#include <windows.h>
#include <mmsystem.h>
#include <psapi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Run {
    double startupMs = 0;
    double peakWorkingSetMiB = 0;  // as GetProcessMemoryInfo reports it
    double vmHwmMiB = 0;           // the Linux process's high-water mark; 0 when not found
};

struct Options {
    int pairs = 9;
    int warmUp = 2;
    DWORD settleMs = 1000;
    std::wstring programs[2];
};

double Now() {
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1000.0 / frequency;
}

std::wstring FileName(const std::wstring& path) { return path.substr(path.find_last_of(L"\\/") + 1); }

std::string ReadSmallFile(const std::wstring& path) {
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string content;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) content.append(buffer, read);
    CloseHandle(file);
    return content;
}

bool EndsWithNoCase(const std::string& text, const std::string& end) {
    if (text.size() < end.size()) return false;
    return _stricmp(text.c_str() + text.size() - end.size(), end.c_str()) == 0;
}

// VmHWM of the Linux process whose first argument names the program, in MiB; 0 when there is none.
double LinuxHighWaterMark(const std::wstring& program) {
    const std::wstring name = FileName(program);
    const std::string narrowName(name.begin(), name.end());
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(L"Z:\\proc\\*", &entry);
    if (search == INVALID_HANDLE_VALUE) return 0;
    double found = 0;
    do {
        if (entry.cFileName[0] < L'0' || entry.cFileName[0] > L'9') continue;
        const std::wstring folder = std::wstring(L"Z:\\proc\\") + entry.cFileName;
        const std::string commandLine = ReadSmallFile(folder + L"\\cmdline");
        const std::string first = commandLine.substr(0, commandLine.find('\0'));
        if (!EndsWithNoCase(first, narrowName)) continue;
        const std::string status = ReadSmallFile(folder + L"\\status");
        const auto at = status.find("VmHWM:");
        if (at != std::string::npos) found = std::atof(status.c_str() + at + 6) / 1024.0;
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return found;
}

struct WindowSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindMainWindow(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && IsWindowVisible(window) && GetWindow(window, GW_OWNER) == nullptr &&
        (GetWindowLongW(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

std::optional<Run> RunOnce(const std::wstring& program, DWORD settleMs) {
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const double started = Now();
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::fprintf(stderr, "cannot start %ls: error %lu\n", program.c_str(), GetLastError());
        return std::nullopt;
    }
    Run run;
    WindowSearch search{process.dwProcessId, nullptr};
    while (search.found == nullptr) {
        EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) break;
        if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0 || Now() - started > 30000) break;
    }
    run.startupMs = Now() - started;
    std::optional<Run> result;
    if (search.found != nullptr) {
        // Whatever the program does once its window is up counts towards its memory.
        WaitForInputIdle(process.hProcess, 10000);
        Sleep(settleMs);
        PROCESS_MEMORY_COUNTERS counters{};
        counters.cb = sizeof counters;
        if (GetProcessMemoryInfo(process.hProcess, &counters, sizeof counters)) {
            run.peakWorkingSetMiB = static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
        }
        run.vmHwmMiB = LinuxHighWaterMark(program);
        PostMessageW(search.found, WM_CLOSE, 0, 0);
        result = run;
    } else {
        std::fprintf(stderr, "%ls showed no window\n", program.c_str());
    }
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
        std::fprintf(stderr, "%ls did not end when its window was closed\n", program.c_str());
        TerminateProcess(process.hProcess, 1);
        result.reset();
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return result;
}

double FileKiB(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return static_cast<double>(data.nFileSizeLow) / 1024.0;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::optional<Options> ParseOptions(int argc, wchar_t** argv) {
    Options options;
    int programs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::wstring argument = argv[i];
        if ((argument == L"--pairs" || argument == L"--warm-up" || argument == L"--settle") && i + 1 < argc) {
            const int value = _wtoi(argv[++i]);
            if (argument == L"--pairs") options.pairs = value;
            if (argument == L"--warm-up") options.warmUp = value;
            if (argument == L"--settle") options.settleMs = static_cast<DWORD>(value);
        } else if (programs < 2) {
            options.programs[programs++] = argument;
        } else {
            return std::nullopt;
        }
    }
    if (programs != 2 || options.pairs < 1) return std::nullopt;
    return options;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: startup_harness [--pairs N] [--warm-up N] [--settle MS] PROGRAM COMPARISON\n");
        return 2;
    }
    timeBeginPeriod(1);
    for (int i = 0; i < options->warmUp; ++i) {
        for (const std::wstring& program : options->programs) {
            if (!RunOnce(program, options->settleMs)) return 1;
        }
    }
    std::vector<Run> runs[2];
    std::printf(
        "pair  order  program_ms  comparison_ms  program_peak_MiB  comparison_peak_MiB  "
        "program_VmHWM_MiB  comparison_VmHWM_MiB\n");
    for (int pair = 0; pair < options->pairs; ++pair) {
        const int first = pair % 2;
        std::optional<Run> results[2];
        for (int which : {first, 1 - first}) {
            results[which] = RunOnce(options->programs[which], options->settleMs);
            if (!results[which]) return 1;
        }
        runs[0].push_back(*results[0]);
        runs[1].push_back(*results[1]);
        std::printf("%4d  %-5s  %10.1f  %13.1f  %16.2f  %19.2f  %17.2f  %20.2f\n", pair + 1, first == 0 ? "P,C" : "C,P",
                    results[0]->startupMs, results[1]->startupMs, results[0]->peakWorkingSetMiB,
                    results[1]->peakWorkingSetMiB, results[0]->vmHwmMiB, results[1]->vmHwmMiB);
    }
    const auto column = [&](int which, double Run::*field) {
        std::vector<double> values;
        for (const Run& run : runs[which]) values.push_back(run.*field);
        return values;
    };
    const auto ratios = [&](double Run::*field) {
        std::vector<double> values;
        for (std::size_t i = 0; i < runs[0].size(); ++i) {
            values.push_back(runs[1][i].*field > 0 ? runs[0][i].*field / (runs[1][i].*field) : 0);
        }
        return values;
    };
    // How far the system's figure is from the Linux process's own high-water mark.
    double largestDifference = 0;
    int found = 0;
    for (const auto& which : runs) {
        for (const Run& run : which) {
            if (run.vmHwmMiB <= 0) continue;
            ++found;
            largestDifference = std::max(largestDifference, std::fabs(run.vmHwmMiB - run.peakWorkingSetMiB));
        }
    }
    std::printf(
        "\nVmHWM found for %d of %zu runs; GetProcessMemoryInfo's peak working set differs from it by at "
        "most %.2f MiB.\n\n",
        found, runs[0].size() * 2, largestDifference);

    std::printf("| %d pairs under Wine | Prismonth | comparison | ratio (median of pairs) |\n", options->pairs);
    std::printf("|---|---:|---:|---:|\n");
    std::printf("| start-up to visible window, median | %.1f ms | %.1f ms | %.3f |\n",
                Median(column(0, &Run::startupMs)), Median(column(1, &Run::startupMs)),
                Median(ratios(&Run::startupMs)));
    std::printf("| peak working set, median | %.2f MiB | %.2f MiB | %.3f |\n",
                Median(column(0, &Run::peakWorkingSetMiB)), Median(column(1, &Run::peakWorkingSetMiB)),
                Median(ratios(&Run::peakWorkingSetMiB)));
    std::printf("| exe size | %.1f KiB | %.1f KiB | |\n", FileKiB(options->programs[0]), FileKiB(options->programs[1]));
    timeEndPeriod(1);
    return 0;
}
