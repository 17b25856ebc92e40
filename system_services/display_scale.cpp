#include "display_scale.h"

#include "gdi_resources.h"

namespace prismonth {
namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

// A function of user32 that this system may not have: null where it has not.
template <typename Function>
Function UserFunction(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), name)));
}

}  // namespace

int SystemDotsPerInch() {
    const UniqueWindowDC screen = DeviceContextOf(nullptr);
    return screen ? ::GetDeviceCaps(screen.Get().dc, LOGPIXELSX) : USER_DEFAULT_SCREEN_DPI;
}

int DotsPerInchOf(HWND window) {
    static const auto dpiForWindow = UserFunction<GetDpiForWindowFunction>("GetDpiForWindow");
    const UINT dotsPerInch = dpiForWindow != nullptr ? dpiForWindow(window) : 0;
    return dotsPerInch != 0 ? static_cast<int>(dotsPerInch) : SystemDotsPerInch();
}

int SystemMetricAt(int index, int dotsPerInch) {
    static const auto metricsForDpi = UserFunction<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
    return metricsForDpi != nullptr ? metricsForDpi(index, static_cast<UINT>(dotsPerInch)) : ::GetSystemMetrics(index);
}

RECT FrameAroundClient(SIZE client, DWORD style, DWORD extendedStyle, int dotsPerInch) {
    static const auto adjustForDpi = UserFunction<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    RECT frame{0, 0, client.cx, client.cy};
    if (adjustForDpi == nullptr || !adjustForDpi(&frame, style, FALSE, extendedStyle, static_cast<UINT>(dotsPerInch))) {
        ::AdjustWindowRectEx(&frame, style, FALSE, extendedStyle);
    }
    return frame;
}

}  // namespace prismonth
