#pragma once

#include <windows.h>

#include <string_view>

namespace prismonth {

class FileError;

inline constexpr wchar_t kApplicationTitle[] = L"Prismonth";

enum class MessageIcon : UINT {
    Error = MB_ICONERROR,
    Warning = MB_ICONWARNING,
    Information = MB_ICONINFORMATION,
};

// Every message of the program: modal over owner, OK only, titled with the application's name.
void ShowMessage(HWND owner, std::wstring_view text, MessageIcon icon);

// The error box of a failure: "Error 5 occurred! (Access is denied.)".
void ShowErrorBox(HWND owner, const FileError& failure);

// The error box for the exception being handled, called from inside a catch block: a FileError as
// it is; running out of memory, and anything else, as the system's own errors of those kinds. It
// throws nothing, so that it may stand where no exception may pass.
void ShowErrorBoxForCurrentException(HWND owner) noexcept;

}  // namespace prismonth
