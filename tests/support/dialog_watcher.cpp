#include "support/dialog_watcher.h"

#include <colordlg.h>
#include <dlgs.h>

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace prismonth::test_support {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kPollInterval{20};
constexpr milliseconds kCancelInterval{250};
constexpr UINT kSendTimeoutMs = 5000;

void Pause(milliseconds interval) { std::this_thread::sleep_for(interval); }

// Every message to the dialog's thread goes through here: a thread that stopped pumping would
// otherwise hang the watcher, and the test with it.
LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL | SMTO_ABORTIFHUNG, kSendTimeoutMs, &result);
    return static_cast<LRESULT>(result);
}

std::wstring ClassName(HWND window) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return name;
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM found) noexcept {
    try {
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
        return TRUE;
    } catch (...) {
        return FALSE;  // nothing may unwind through the enumeration
    }
}

std::vector<HWND> TopLevelDialogs(DWORD threadId) {
    std::vector<HWND> windows;
    ::EnumThreadWindows(threadId, CollectWindow, reinterpret_cast<LPARAM>(&windows));
    std::erase_if(windows, [](HWND window) { return ClassName(window) != L"#32770"; });
    return windows;
}

std::vector<HWND> Children(HWND window) {
    std::vector<HWND> children;
    ::EnumChildWindows(window, CollectWindow, reinterpret_cast<LPARAM>(&children));
    return children;
}

bool Contains(const std::vector<HWND>& windows, HWND window) {
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

void Cancel(HWND dialog) {
    Press(dialog, IDCANCEL);
    ::PostMessageW(dialog, WM_CLOSE, 0, 0);
}

Icon IconOf(HICON icon) {
    if (icon == nullptr) {
        return Icon::None;
    }
    // The system's icons are shared: the message box shows the very handles LoadIcon gives us.
    if (icon == ::LoadIconW(nullptr, IDI_ERROR)) {
        return Icon::Error;
    }
    if (icon == ::LoadIconW(nullptr, IDI_WARNING)) {
        return Icon::Warning;
    }
    if (icon == ::LoadIconW(nullptr, IDI_INFORMATION)) {
        return Icon::Information;
    }
    return Icon::Other;
}

bool IsIconStatic(HWND control) {
    return ClassName(control) == L"Static" &&
           (static_cast<DWORD>(::GetWindowLongW(control, GWL_STYLE)) & SS_TYPEMASK) == SS_ICON;
}

int NumberIn(HWND edit) { return static_cast<int>(std::wcstol(WindowText(edit).c_str(), nullptr, 10)); }

}  // namespace

// ---- The watcher

DialogWatcher::DialogWatcher(Answer answer, std::chrono::milliseconds timeout)
    : DialogWatcher(::GetCurrentThreadId(), std::move(answer), timeout) {}

DialogWatcher::DialogWatcher(DWORD uiThreadId, Answer answer, std::chrono::milliseconds timeout)
    : answer_(std::move(answer)) {
    // Dialogs already open (a dialog used as a main window, say) are not the test's to answer.
    std::vector<HWND> before = TopLevelDialogs(uiThreadId);
    thread_ =
        std::thread([this, uiThreadId, timeout, before = std::move(before)] { Watch(uiThreadId, timeout, before); });
}

DialogWatcher::~DialogWatcher() { Finish(); }

void DialogWatcher::Finish() {
    stop_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
}

void DialogWatcher::Watch(DWORD uiThreadId, std::chrono::milliseconds timeout, const std::vector<HWND>& before) {
    struct Tracked {
        HWND dialog;
        Clock::time_point seen;
        Clock::time_point lastCancel;
        bool answered;
    };
    std::vector<Tracked> tracked;

    while (!stop_) {
        std::erase_if(tracked, [](const Tracked& t) { return !::IsWindow(t.dialog); });
        for (const HWND dialog : TopLevelDialogs(uiThreadId)) {
            if (Contains(before, dialog) ||
                std::any_of(tracked.begin(), tracked.end(), [&](const Tracked& t) { return t.dialog == dialog; })) {
                continue;
            }
            tracked.push_back({dialog, Clock::now(), {}, false});
        }
        for (Tracked& t : tracked) {
            // A dialog is shown once it has set itself up; acting earlier could be undone by that.
            if (!t.answered && ::IsWindow(t.dialog) && ::IsWindowVisible(t.dialog)) {
                t.answered = true;
                ++dialogCount_;
                if (answer_) {
                    answer_(t.dialog);
                }
            }
        }
        const auto now = Clock::now();
        for (Tracked& t : tracked) {
            if (::IsWindow(t.dialog) && now - t.seen > timeout && now - t.lastCancel > kCancelInterval) {
                timedOut_ = true;
                t.lastCancel = now;
                Cancel(t.dialog);
            }
        }
        Pause(kPollInterval);
    }
}

DialogWatcher::Answer InTurn(std::vector<DialogWatcher::Answer> answers) {
    auto next = std::make_shared<std::size_t>(0);
    return [answers = std::move(answers), next](HWND dialog) {
        if (*next < answers.size()) {
            answers[(*next)++](dialog);
        }
    };
}

// ---- Any dialog

std::wstring WindowText(HWND window) {
    const auto length = static_cast<std::size_t>(Send(window, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    const auto copied = static_cast<std::size_t>(
        Send(window, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data())));
    text.resize(std::min(copied, length));
    return text;
}

void TypeText(HWND control, const std::wstring& text) {
    Send(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void Press(HWND dialog, int buttonId) {
    // Posted, not sent: the button's handler may itself bring up a modal dialog.
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, buttonId)));
}

bool RepeatUntilClosed(HWND dialog, const std::function<void()>& action, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        if (!::IsWindow(dialog)) {
            return true;
        }
        if (!::IsWindowEnabled(dialog)) {
            return false;
        }
        action();
        // Give the dialog time to act on it before doing it again: a second press that reaches a
        // question the first one raised would answer it behind the test's back.
        const auto settle = Clock::now() + milliseconds(400);
        while (Clock::now() < settle && ::IsWindow(dialog) && ::IsWindowEnabled(dialog)) {
            Pause(milliseconds(10));
        }
    }
    return !::IsWindow(dialog);
}

bool PressUntilClosed(HWND dialog, int buttonId) {
    return RepeatUntilClosed(dialog, [&] { Press(dialog, buttonId); });
}

// ---- Message boxes

bool IsMessageBox(HWND dialog) {
    if (::GetDlgItem(dialog, 0xFFFF) == nullptr) {
        return false;
    }
    const auto children = Children(dialog);
    return std::all_of(children.begin(), children.end(), [](HWND child) {
        const std::wstring name = ClassName(child);
        return name == L"Static" || name == L"Button";
    });
}

SeenMessageBox ReadMessageBox(HWND dialog) {
    SeenMessageBox seen;
    seen.title = WindowText(dialog);
    seen.text = WindowText(::GetDlgItem(dialog, 0xFFFF));
    for (const HWND child : Children(dialog)) {
        if (IsIconStatic(child)) {
            seen.icon = IconOf(reinterpret_cast<HICON>(Send(child, STM_GETICON, 0, 0)));
            if (seen.icon != Icon::None) {
                break;
            }
        }
    }
    return seen;
}

DialogWatcher::Answer AcknowledgeMessageBoxes(std::vector<SeenMessageBox>& seen, int buttonId) {
    return [&seen, buttonId](HWND dialog) {
        if (IsMessageBox(dialog)) {
            seen.push_back(ReadMessageBox(dialog));
            PressUntilClosed(dialog, buttonId);
        }
    };
}

// ---- Open and Save As dialogs

HWND FileNameBox(HWND dialog) {
    const HWND combo = ::GetDlgItem(dialog, cmb13);
    return combo != nullptr ? combo : ::GetDlgItem(dialog, edt1);
}

bool IsFileDialog(HWND dialog) { return FileNameBox(dialog) != nullptr; }

std::vector<std::wstring> FileTypes(HWND dialog) {
    const HWND combo = ::GetDlgItem(dialog, cmb1);
    std::vector<std::wstring> types;
    const auto count = Send(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const auto length = Send(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
        Send(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
        types.push_back(text);
    }
    return types;
}

int SelectedFileType(HWND dialog) { return static_cast<int>(Send(::GetDlgItem(dialog, cmb1), CB_GETCURSEL, 0, 0)); }

bool ChooseFileType(HWND dialog, int index) {
    const HWND combo = ::GetDlgItem(dialog, cmb1);
    if (Send(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0) != index) {
        return false;
    }
    // What the list tells its dialog when the user picks an entry; the dialog takes the new
    // type from these, not from the selection itself.
    Send(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    Send(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo));
    return true;
}

bool EnterFileName(HWND dialog, const std::wstring& name) {
    // Typed again before every press: filling the folder view can clear the box.
    return RepeatUntilClosed(dialog, [&] {
        TypeText(FileNameBox(dialog), name);
        Press(dialog, IDOK);
    });
}

DialogWatcher::Answer ConfirmFileName(std::wstring name, std::optional<int> fileType) {
    return [name = std::move(name), fileType](HWND dialog) {
        if (!IsFileDialog(dialog)) {
            return;
        }
        if (fileType) {
            ChooseFileType(dialog, *fileType);
        }
        EnterFileName(dialog, name);
    };
}

DialogWatcher::Answer CancelFileDialog(std::optional<int> fileType) {
    return [fileType](HWND dialog) {
        if (!IsFileDialog(dialog)) {
            return;
        }
        if (fileType) {
            ChooseFileType(dialog, *fileType);
        }
        PressUntilClosed(dialog, IDCANCEL);
    };
}

// ---- The colour chooser

bool IsColourChooser(HWND dialog) {
    return ::GetDlgItem(dialog, COLOR_RED) != nullptr && ::GetDlgItem(dialog, COLOR_GREEN) != nullptr &&
           ::GetDlgItem(dialog, COLOR_BLUE) != nullptr;
}

bool IsFullyOpen(HWND dialog) { return ::IsWindowVisible(::GetDlgItem(dialog, COLOR_RED)) != FALSE; }

COLORREF ShownColour(HWND dialog) {
    return RGB(NumberIn(::GetDlgItem(dialog, COLOR_RED)), NumberIn(::GetDlgItem(dialog, COLOR_GREEN)),
               NumberIn(::GetDlgItem(dialog, COLOR_BLUE)));
}

void TypeColour(HWND dialog, COLORREF colour) {
    const std::pair<int, int> boxes[] = {
        {COLOR_RED, GetRValue(colour)}, {COLOR_GREEN, GetGValue(colour)}, {COLOR_BLUE, GetBValue(colour)}};
    for (const auto& [id, value] : boxes) {
        TypeText(::GetDlgItem(dialog, id), std::to_wstring(value));
    }
}

DialogWatcher::Answer ConfirmColour(COLORREF colour) {
    return [colour](HWND dialog) {
        if (!IsColourChooser(dialog)) return;  // left to the watchdog, which fails the test
        TypeColour(dialog, colour);
        PressUntilClosed(dialog, IDOK);
    };
}

void AddCustomColour(HWND dialog) {
    // Sent, so that it is done before whatever the test does next; adding shows nothing modal.
    Send(dialog, WM_COMMAND, MAKEWPARAM(COLOR_ADD, BN_CLICKED),
         reinterpret_cast<LPARAM>(::GetDlgItem(dialog, COLOR_ADD)));
}

void ClickCustomColour(HWND dialog, int cell) {
    constexpr int kColumns = 8;
    constexpr int kRows = 2;
    const HWND cells = ::GetDlgItem(dialog, COLOR_CUSTOM1);
    RECT frame{};
    ::GetWindowRect(cells, &frame);
    const int width = (frame.right - frame.left) / kColumns;
    const int height = (frame.bottom - frame.top) / kRows;
    // A quarter into the cell: clear of the gap the chooser leaves between cells.
    POINT point{(cell % kColumns) * width + width / 4, (cell / kColumns) * height + height / 4};
    ::ClientToScreen(cells, &point);
    ::ScreenToClient(dialog, &point);
    const LPARAM at = MAKELPARAM(point.x, point.y);
    Send(dialog, WM_LBUTTONDOWN, MK_LBUTTON, at);
    Send(dialog, WM_LBUTTONUP, 0, at);
}

}  // namespace prismonth::test_support
