// The main window's look: its controls placed from the layout's twips at the window's dots per
// inch, the fonts for that scale, the separator line and the controls' colours.

#include "control_ids.h"
#include "main_window.h"
#include "swatch.h"
#include "window_class.h"

namespace prismonth {
namespace {

UniqueFont CreateInterfaceFont(int dotsPerInch, FontStyle style) {
    // 8.25 points, as a character height in pixels.
    const int height = -::MulDiv(825, dotsPerInch, 7200);
    return UniqueFont(::CreateFontW(height, 0, 0, 0, style == FontStyle::Bold ? FW_BOLD : FW_NORMAL,
                                    style == FontStyle::Italic, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif"));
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
    RECT frame{0, 0, TwipsToPixels(kClientWidthTwips, dotsPerInch), TwipsToPixels(kClientHeightTwips, dotsPerInch)};
    ::AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int left = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    return {left, top, left + width, top + height};
}

void MainWindow::MakeFonts() {
    regularFont_ = CreateInterfaceFont(dotsPerInch_, FontStyle::Regular);
    boldFont_ = CreateInterfaceFont(dotsPerInch_, FontStyle::Bold);
    italicFont_ = CreateInterfaceFont(dotsPerInch_, FontStyle::Italic);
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

void MainWindow::OnPaint() {
    const UniquePaint painting = BeginWindowPaint(window_.Get());
    const HDC dc = painting.Get().paint.hdc;
    const UniquePen pen(::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_WINDOWTEXT)));
    const UniqueSelection selected = SelectInto(dc, pen.Get());
    const int y = Pixels(kSeparator.top);
    ::MoveToEx(dc, Pixels(kSeparator.left), y, nullptr);
    ::LineTo(dc, Pixels(kSeparator.right) + 1, y);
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
