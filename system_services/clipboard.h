#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace prismonth {

// Puts text on the clipboard as CF_UNICODETEXT, in place of whatever was there. The owner window
// must be given: without one, the system takes the emptied clipboard from no one. False when the
// clipboard could not be had (another program holds it open) or memory ran out.
bool PutClipboardText(HWND owner, std::wstring_view text);

// The clipboard's text, or nothing when it holds none or cannot be opened.
std::optional<std::wstring> ClipboardText(HWND owner);

}  // namespace prismonth
