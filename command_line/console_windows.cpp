#include <windows.h>

#include <cstdlib>

#include "console.h"
#include "module_files/file_error.h"
#include "module_files/stream_io.h"
#include "module_files/text_encoding.h"

namespace prismonth::cli {
namespace {

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return ::GetConsoleMode(handle, &mode) != FALSE;
}

// The console takes UTF-16 whatever its code page.
void WriteConsoleAll(HANDLE console, std::wstring_view text) {
    while (!text.empty()) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(text.size() < 8192 ? text.size() : 8192);
        if (!::WriteConsoleW(console, text.data(), chunk, &written, nullptr)) throw FileError::FromLastError();
        if (written == 0) {  // no progress: never loop for ever
            ::SetLastError(ERROR_WRITE_FAULT);
            throw FileError::FromLastError();
        }
        text.remove_prefix(written);
    }
}

void WriteStream(DWORD stream, std::string_view text) {
    const HANDLE handle = ::GetStdHandle(stream);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        if (!text.empty()) throw FileError::FromLastError();
        return;
    }
    if (IsConsole(handle)) {
        WriteConsoleAll(handle, WidenUtf8(text));
    } else {
        WriteAll(handle, text);
    }
}

}  // namespace

void WriteOutput(std::string_view text) { WriteStream(STD_OUTPUT_HANDLE, text); }

void WriteError(std::string_view text) noexcept {
    try {
        WriteStream(STD_ERROR_HANDLE, text);
    } catch (...) {  // nowhere left to report it
    }
}

std::optional<std::string> ReadInput(std::size_t maxLength) {
    const HANDLE handle = ::GetStdHandle(STD_INPUT_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return std::string();
    return ReadAll(handle, maxLength);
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
