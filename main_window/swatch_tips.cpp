#include "swatch_tips.h"

#include <commctrl.h>

namespace prismonth {
namespace {

TOOLINFOW ToolFor(HWND owner, HWND swatch, const std::wstring& text) {
    TOOLINFOW tool{};
    // The size every version of the common controls takes, with or without the v6 manifest.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = owner;
    tool.uId = reinterpret_cast<UINT_PTR>(swatch);
    tool.lpszText = const_cast<wchar_t*>(text.c_str());  // copied by the control
    return tool;
}

}  // namespace

void SwatchTips::Create(HWND owner, HINSTANCE instance) {
    owner_ = owner;
    tooltip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance,
                                 nullptr);
}

void SwatchTips::Add(HWND swatch, const std::wstring& text) {
    if (tooltip_ == nullptr) return;
    TOOLINFOW tool = ToolFor(owner_, swatch, text);
    ::SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void SwatchTips::SetText(HWND swatch, const std::wstring& text) {
    if (tooltip_ == nullptr) return;
    TOOLINFOW tool = ToolFor(owner_, swatch, text);
    ::SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace prismonth
