#include <windows.h>

#include <cstdlib>

#include "console.h"
#include "system_services/file_error.h"
#include "system_services/text_encoding.h"

namespace prismonth::cli {
namespace {

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return ::GetConsoleMode(handle, &mode) != FALSE;
}

bool WriteAll(DWORD stream, std::string_view text) {
    const HANDLE handle = ::GetStdHandle(stream);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return text.empty();
    if (IsConsole(handle)) {
        // The console takes UTF-16 whatever its code page.
        std::wstring wide = WidenUtf8(text);
        std::wstring_view rest = wide;
        while (!rest.empty()) {
            DWORD written = 0;
            const auto chunk = static_cast<DWORD>(rest.size() < 8192 ? rest.size() : 8192);
            if (!::WriteConsoleW(handle, rest.data(), chunk, &written, nullptr) || written == 0) return false;
            rest.remove_prefix(written);
        }
        return true;
    }
    while (!text.empty()) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(text.size() < 65536 ? text.size() : 65536);
        if (!::WriteFile(handle, text.data(), chunk, &written, nullptr) || written == 0) return false;
        text.remove_prefix(written);
    }
    return true;
}

}  // namespace

void WriteOutput(std::string_view text) {
    if (!WriteAll(STD_OUTPUT_HANDLE, text)) throw FileError::FromLastError();
}

void WriteError(std::string_view text) noexcept {
    try {
        WriteAll(STD_ERROR_HANDLE, text);
    } catch (...) {  // out of memory while converting: nothing more can be said
    }
}

std::optional<std::string> ReadInput(std::size_t maxLength) {
    const HANDLE handle = ::GetStdHandle(STD_INPUT_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return std::string();
    std::string text;
    char buffer[16384];
    for (;;) {
        DWORD count = 0;
        if (!::ReadFile(handle, buffer, sizeof buffer, &count, nullptr)) {
            if (::GetLastError() == ERROR_BROKEN_PIPE) return text;  // the writer has finished
            throw FileError::FromLastError();
        }
        if (count == 0) return text;
        if (text.size() + count > maxLength) return std::nullopt;
        text.append(buffer, count);
    }
}

bool PrepareTerminalColours() {
    // _isatty() is true for NUL too; only a console has a console mode.
    const HANDLE handle = ::GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (!::GetConsoleMode(handle, &mode)) return false;
    return (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
           ::SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != FALSE;
}

std::string EnvironmentValue(const char* name) {
    const std::wstring wideName = WidenUtf8(name);
    const DWORD length = ::GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (length == 0) return {};
    std::wstring value(length, L'\0');
    const DWORD copied = ::GetEnvironmentVariableW(wideName.c_str(), value.data(), length);
    value.resize(copied < length ? copied : 0);
    return NarrowToUtf8(value);
}

}  // namespace prismonth::cli
