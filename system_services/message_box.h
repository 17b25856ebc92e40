#pragma once

#include <windows.h>

#include <string_view>

namespace prismonth {

inline constexpr wchar_t kApplicationTitle[] = L"Prismonth";

enum class MessageIcon : UINT {
    Error = MB_ICONERROR,
    Warning = MB_ICONWARNING,
    Information = MB_ICONINFORMATION,
};

// Every message of the program: modal over owner, OK only, titled with the application's name.
void ShowMessage(HWND owner, std::wstring_view text, MessageIcon icon);

}  // namespace prismonth
