#include "swatch.h"

#include <memory>

#include "swatch_accessible.h"
#include "system_services/gdi_resources.h"

namespace prismonth {
namespace {

constexpr UINT kGetColour = WM_USER + 1;
constexpr UINT kSetColour = WM_USER + 2;

// The colour lives in GWLP_USERDATA; the extra bytes hold whether Space went down on this swatch
// and whether the keyboard cues are hidden for it.
constexpr int kSpacePressedIndex = 0;
constexpr int kFocusCueHiddenIndex = sizeof(LONG_PTR);

// The note, when there is one, is a string of the swatch's own under this property.
constexpr wchar_t kNoteProperty[] = L"PrismonthSwatchNote";

// WM_KEYDOWN's bit for a key that was already down: an auto-repeat.
constexpr LPARAM kKeyWasDown = 1 << 30;

void SetSpacePressed(HWND swatch, bool pressed) { ::SetWindowLongPtrW(swatch, kSpacePressedIndex, pressed); }
bool SpacePressed(HWND swatch) { return ::GetWindowLongPtrW(swatch, kSpacePressedIndex) != 0; }

// The focus cue follows the keyboard-cue state that the window system hands down with
// WM_UPDATEUISTATE, kept by the swatch itself as the common controls keep theirs.
void SetFocusCueHidden(HWND swatch, bool hidden) { ::SetWindowLongPtrW(swatch, kFocusCueHiddenIndex, hidden); }
bool FocusCueHidden(HWND swatch) { return ::GetWindowLongPtrW(swatch, kFocusCueHiddenIndex) != 0; }

void UpdateFocusCue(HWND swatch, WPARAM change) {
    if ((HIWORD(change) & UISF_HIDEFOCUS) == 0) return;
    if (LOWORD(change) == UIS_SET) SetFocusCueHidden(swatch, true);
    if (LOWORD(change) == UIS_CLEAR) SetFocusCueHidden(swatch, false);
    ::InvalidateRect(swatch, nullptr, FALSE);
}

void NotifyClicked(HWND swatch) {
    const int id = ::GetDlgCtrlID(swatch);
    ::SendMessageW(::GetParent(swatch), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(swatch));
}

bool PointerInside(HWND swatch, LPARAM position) {
    RECT area{};
    ::GetClientRect(swatch, &area);
    const POINT point{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    return ::PtInRect(&area, point) != FALSE;
}

COLORREF OnGetColour(HWND swatch) { return static_cast<COLORREF>(::GetWindowLongPtrW(swatch, GWLP_USERDATA)); }

void OnSetColour(HWND swatch, COLORREF colour) {
    if (OnGetColour(swatch) == colour) return;
    ::SetWindowLongPtrW(swatch, GWLP_USERDATA, static_cast<LONG_PTR>(colour));
    ::InvalidateRect(swatch, nullptr, FALSE);
    ::NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, swatch, OBJID_CLIENT, CHILDID_SELF);
}

std::wstring* NoteOf(HWND swatch) { return static_cast<std::wstring*>(::GetPropW(swatch, kNoteProperty)); }

void OnSetNote(HWND swatch, std::wstring_view note) {
    std::wstring* const current = NoteOf(swatch);
    if (current != nullptr ? *current == note : note.empty()) return;
    if (current != nullptr) {
        *current = note;
    } else {
        auto owned = std::make_unique<std::wstring>(note);
        if (!::SetPropW(swatch, kNoteProperty, owned.get())) return;
        owned.release();  // the swatch owns it now, until WM_NCDESTROY
    }
    ::NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, swatch, OBJID_CLIENT, CHILDID_SELF);
}

void OnDestroyed(HWND swatch) {
    const std::unique_ptr<std::wstring> note(static_cast<std::wstring*>(::RemovePropW(swatch, kNoteProperty)));
}

void OnPaint(HWND swatch) {
    const UniquePaint painting = BeginWindowPaint(swatch);
    const HDC dc = painting.Get().paint.hdc;
    RECT area{};
    ::GetClientRect(swatch, &area);
    const UniqueBrush brush(::CreateSolidBrush(OnGetColour(swatch)));
    ::FillRect(dc, &area, brush.Get());
    if (::GetFocus() == swatch && !FocusCueHidden(swatch)) {
        ::InflateRect(&area, -1, -1);
        ::DrawFocusRect(dc, &area);
    }
}

// Gaining or losing the focus: the focus cue is drawn or taken away, and a Space press that
// started elsewhere does not count.
void OnFocusChange(HWND swatch) {
    SetSpacePressed(swatch, false);
    ::InvalidateRect(swatch, nullptr, FALSE);
}

void OnButtonDown(HWND swatch) {
    ::SetFocus(swatch);
    ::SetCapture(swatch);
}

// Like a button: the click counts where the press is let go inside the swatch.
void OnButtonUp(HWND swatch, LPARAM position) {
    if (::GetCapture() != swatch) return;
    ::ReleaseCapture();
    if (PointerInside(swatch, position)) NotifyClicked(swatch);
}

// Like a button: Space clicks when it is let go, and only if it went down here; Enter clicks at
// once, but not again while it is held down.
void OnKeyDown(HWND swatch, WPARAM key, LPARAM flags) {
    if (key == VK_SPACE) SetSpacePressed(swatch, true);
    if (key == VK_RETURN && (flags & kKeyWasDown) == 0) NotifyClicked(swatch);
}

void OnKeyUp(HWND swatch, WPARAM key) {
    if (key != VK_SPACE || !SpacePressed(swatch)) return;
    SetSpacePressed(swatch, false);
    NotifyClicked(swatch);
}

// Born with its parent's state: hidden until the keyboard is used, where the system says so.
void OnCreate(HWND swatch) {
    SetFocusCueHidden(swatch, (::SendMessageW(::GetParent(swatch), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0);
}

// As a button does, for automation and accessibility tools.
void OnClick(HWND swatch) {
    if (::IsWindowEnabled(swatch)) NotifyClicked(swatch);
}

LRESULT HandleSwatchMessage(HWND swatch, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kGetColour: return OnGetColour(swatch);
    case kSetColour: OnSetColour(swatch, static_cast<COLORREF>(wParam)); return 0;
    case WM_PAINT: OnPaint(swatch); return 0;
    case WM_ERASEBKGND: return 1;  // WM_PAINT fills the whole client area
    case WM_SETFOCUS:
    case WM_KILLFOCUS: OnFocusChange(swatch); return 0;
    case WM_LBUTTONDOWN: OnButtonDown(swatch); return 0;
    case WM_LBUTTONUP: OnButtonUp(swatch, lParam); return 0;
    case WM_KEYDOWN: OnKeyDown(swatch, wParam, lParam); return 0;
    case WM_KEYUP: OnKeyUp(swatch, wParam); return 0;
    case WM_CREATE: OnCreate(swatch); return 0;
    case BM_CLICK: OnClick(swatch); return 0;
    case WM_NCDESTROY: OnDestroyed(swatch); break;
    case WM_UPDATEUISTATE: UpdateFocusCue(swatch, wParam); break;
    case WM_GETOBJECT:
        if (const LRESULT answer = AnswerSwatchObjectRequest(swatch, wParam, lParam)) return answer;
        break;
    default: break;
    }
    return ::DefWindowProcW(swatch, message, wParam, lParam);
}

LRESULT CALLBACK SwatchProc(HWND swatch, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    try {
        return HandleSwatchMessage(swatch, message, wParam, lParam);
    } catch (...) {
        // Nothing may unwind through the system's code. Only answering a screen reader can fail
        // here, and then it is not answered; a click is the parent's to report.
        return 0;
    }
}

}  // namespace

void RegisterSwatchClass(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = SwatchProc;
    windowClass.cbWndExtra = 2 * sizeof(LONG_PTR);
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kSwatchClassName;
    ::RegisterClassExW(&windowClass);  // a second registration in the same process fails harmlessly
}

COLORREF GetSwatchColour(HWND swatch) { return static_cast<COLORREF>(::SendMessageW(swatch, kGetColour, 0, 0)); }

void SetSwatchColour(HWND swatch, COLORREF colour) { ::SendMessageW(swatch, kSetColour, colour, 0); }

std::wstring GetSwatchNote(HWND swatch) {
    const std::wstring* const note = NoteOf(swatch);
    return note != nullptr ? *note : std::wstring();
}

void SetSwatchNote(HWND swatch, std::wstring_view note) { OnSetNote(swatch, note); }

}  // namespace prismonth
