// The main window's look: its controls placed from the layout's twips at the window's dots per
// inch, the fonts and icons for that scale, the separator line and the controls' colours; all of
// it made anew when the window moves to a monitor of another scale.

#include <algorithm>
#include <utility>

#include "control_ids.h"
#include "main_window.h"
#include "resources/resource_ids.h"
#include "swatch.h"
#include "system_services/display_scale.h"
#include "system_services/scalable_font.h"
#include "window_class.h"

namespace prismonth {
namespace {

// The text's face, at 8.25 points. Where it is the system's raster font, which scales only in
// steps, its TrueType form of the same design stands in for it.
constexpr wchar_t kInterfaceFace[] = L"MS Sans Serif";
constexpr wchar_t kScalableInterfaceFace[] = L"Microsoft Sans Serif";

LOGFONTW InterfaceFontRequest(int dotsPerInch, FontStyle style, const wchar_t* face) {
    LOGFONTW request{};
    request.lfHeight = -::MulDiv(825, dotsPerInch, 7200);  // 8.25 points, as a character height in pixels
    request.lfWeight = style == FontStyle::Bold ? FW_BOLD : FW_NORMAL;
    request.lfItalic = style == FontStyle::Italic;
    request.lfCharSet = DEFAULT_CHARSET;
    request.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    ::lstrcpynW(request.lfFaceName, face, LF_FACESIZE);
    return request;
}

UniqueFont CreateFontFor(const LOGFONTW& request) { return UniqueFont(::CreateFontIndirectW(&request)); }

// The program's icon at a size; the nearest of its images, scaled, where it has none of that size.
UniqueIcon ProgramIcon(HINSTANCE instance, int width, int height) {
    return UniqueIcon(static_cast<HICON>(
        ::LoadImageW(instance, MAKEINTRESOURCEW(IDI_PRISMONTH), IMAGE_ICON, width, height, LR_DEFAULTCOLOR)));
}

struct WindowClassOfKind {
    const wchar_t* name;
    DWORD style;
    DWORD extendedStyle;
};

WindowClassOfKind ClassOf(const ControlEntry& entry) {
    switch (entry.kind) {
    case ControlKind::TextBox: return {L"EDIT", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL | ES_READONLY, WS_EX_CLIENTEDGE};
    case ControlKind::Button: return {L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0};
    case ControlKind::Swatch:
        // Adjacent swatches overlap by a pixel; clipping lets the one on top own it.
        return {kSwatchClassName, WS_TABSTOP | WS_CLIPSIBLINGS, WS_EX_CLIENTEDGE};
    case ControlKind::Label: break;
    }
    return {L"STATIC", static_cast<DWORD>(SS_NOPREFIX | (entry.wraps ? SS_LEFT : SS_LEFTNOWORDWRAP)), 0};
}

SIZE MeasureText(HWND control, HFONT font, const wchar_t* text) {
    const UniqueWindowDC dc = DeviceContextOf(control);
    if (!dc) return {};
    const UniqueSelection selected = SelectInto(dc.Get().dc, font);
    RECT bounds{};
    ::DrawTextW(dc.Get().dc, text, -1, &bounds, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SIZE size{bounds.right - bounds.left, bounds.bottom - bounds.top};
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc.Get().dc, &metrics);
    if (metrics.tmItalic) {
        // Slanted glyphs lean past their measured advance, and a synthesised slant can widen each
        // one as it is drawn: leave a character's room so that the end is not cut off.
        size.cx += metrics.tmAveCharWidth;
    }
    return size;
}

}  // namespace

RECT MainWindow::CentredFrame(int dotsPerInch) {
    const RECT frame = FrameAroundClient(
        {TwipsToPixels(kClientWidthTwips, dotsPerInch), TwipsToPixels(kClientHeightTwips, dotsPerInch)}, kStyle, 0,
        dotsPerInch);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int left = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    return {left, top, left + width, top + height};
}

void MainWindow::MakeScaledResources() {
    // The face the regular text settles on is the face of the bold and the italic too.
    UniqueFont regular = CreateScalableFont(InterfaceFontRequest(dotsPerInch_, FontStyle::Regular, kInterfaceFace),
                                            kScalableInterfaceFace);
    LOGFONTW settled = InterfaceFontRequest(dotsPerInch_, FontStyle::Regular, kInterfaceFace);
    ::GetObjectW(regular.Get(), sizeof settled, &settled);
    regularFont_ = std::move(regular);
    boldFont_ = CreateFontFor(InterfaceFontRequest(dotsPerInch_, FontStyle::Bold, settled.lfFaceName));
    italicFont_ = CreateFontFor(InterfaceFontRequest(dotsPerInch_, FontStyle::Italic, settled.lfFaceName));

    // The window holds the new icons before the old ones go.
    UniqueIcon small =
        ProgramIcon(instance_, SystemMetricAt(SM_CXSMICON, dotsPerInch_), SystemMetricAt(SM_CYSMICON, dotsPerInch_));
    UniqueIcon large =
        ProgramIcon(instance_, SystemMetricAt(SM_CXICON, dotsPerInch_), SystemMetricAt(SM_CYICON, dotsPerInch_));
    ::SendMessageW(window_.Get(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.Get()));
    ::SendMessageW(window_.Get(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large.Get()));
    smallIcon_ = std::move(small);
    largeIcon_ = std::move(large);
}

HFONT MainWindow::FontOf(FontStyle style) const {
    switch (style) {
    case FontStyle::Bold: return boldFont_.Get();
    case FontStyle::Italic: return italicFont_.Get();
    case FontStyle::Regular: break;
    }
    return regularFont_.Get();
}

void MainWindow::CreateControls() {
    for (const ControlEntry& entry : MainWindowLayout()) {
        const WindowClassOfKind windowClass = ClassOf(entry);
        const DWORD style = WS_CHILD | WS_VISIBLE | windowClass.style | (entry.startsDisabled ? WS_DISABLED : 0);
        const HWND control =
            ::CreateWindowExW(windowClass.extendedStyle, windowClass.name, entry.text, style, Pixels(entry.left),
                              Pixels(entry.top), Pixels(entry.width), Pixels(entry.height), window_.Get(),
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(entry.id)), instance_, nullptr);
        const HFONT font = FontOf(entry.font);
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (entry.sizesToText) {
            const SIZE size = MeasureText(control, font, entry.text);
            ::SetWindowPos(control, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        }
        if (windowClass.style & WS_TABSTOP) {
            tabOrder_.push_back(control);
        }

        if (!grid_.TakeMonthRowControl(entry.id, control) && entry.id == control_ids::kFileBox) {
            fileBox_ = control;
        }
    }
    grid_.StackLaterMonthsOnTop();
    grid_.Show(document_);  // nothing loaded: white
}

void MainWindow::LayOutControls() {
    for (const ControlEntry& entry : MainWindowLayout()) {
        const HWND control = ::GetDlgItem(window_.Get(), entry.id);
        const HFONT font = FontOf(entry.font);
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        const SIZE size = entry.sizesToText ? MeasureText(control, font, entry.text)
                                            : SIZE{Pixels(entry.width), Pixels(entry.height)};
        ::SetWindowPos(control, nullptr, Pixels(entry.left), Pixels(entry.top), size.cx, size.cy,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void MainWindow::OnDotsPerInchChanged(int dotsPerInch, const RECT& suggested) {
    dotsPerInch_ = dotsPerInch;
    // The controls let go of the old fonts only once they have the new ones.
    const UniqueFont previousFonts[] = {std::move(regularFont_), std::move(boldFont_), std::move(italicFont_)};
    MakeScaledResources();
    LayOutControls();
    ::SetWindowPos(window_.Get(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ::RedrawWindow(window_.Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void MainWindow::OnPaint() {
    const UniquePaint painting = BeginWindowPaint(window_.Get());
    // A solid line in the window-text colour, as thick as its twips, and a pixel at the least.
    const int top = Pixels(kSeparator.top);
    const RECT line{Pixels(kSeparator.left), top, Pixels(kSeparator.right) + 1,
                    top + std::max(1, Pixels(kSeparator.thickness))};
    ::FillRect(painting.Get().paint.hdc, &line, ::GetSysColorBrush(COLOR_WINDOWTEXT));
}

LRESULT MainWindow::OnControlColour(HDC dc, HWND control) {
    // Labels are transparent on the button face; the read-only text boxes take its colour too.
    if (IsWindowClass(control, L"EDIT")) {
        ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
        ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
    } else {
        ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
        ::SetBkMode(dc, TRANSPARENT);
    }
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
}

}  // namespace prismonth
