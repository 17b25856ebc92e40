#include "main_window.h"

#include <commctrl.h>

#include <utility>
#include <variant>

#include "commands.h"
#include "control_ids.h"
#include "control_layout.h"
#include "resources/resource_ids.h"
#include "swatch.h"
#include "window_class.h"
#include "module_files/module_tables.h"
#include "system_services/file_dialog.h"
#include "module_files/file_error.h"
#include "system_services/file_exists.h"
#include "system_services/locale_months.h"
#include "system_services/message_box.h"
#include "module_files/text_encoding.h"

namespace prismonth {
namespace {

constexpr wchar_t kWindowClassName[] = L"PrismonthMainWindow";
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// Files dropped on the window are handled once the drop has returned to its source, so that a
// message box does not hold the source up.
constexpr UINT kFilesDroppedMessage = WM_APP + 1;
// What can wait is set up once the window shows, from a message it posts to itself: OLE and the
// drop target cost start-up time, and no file can be dropped on a window that is not there yet.
constexpr UINT kWindowShownMessage = WM_APP + 2;

// What a refused load and a refused save both say, whatever the reason.
constexpr wchar_t kInvalidFile[] = L"Invalid file!";

constexpr FileType kModuleFileTypes[] = {
    {L"PRX Files (*.prx)", L"*.prx"},
    kAllFiles,
};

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
    ScopedWindowDC dc(control);
    ScopedSelectObject selected(dc.Get(), font);
    RECT bounds{};
    ::DrawTextW(dc.Get(), text, -1, &bounds, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SIZE size{bounds.right - bounds.left, bounds.bottom - bounds.top};
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc.Get(), &metrics);
    if (metrics.tmItalic) {
        // Slanted glyphs lean past their measured advance, and a synthesised slant can widen each
        // one as it is drawn: leave a character's room so that the end is not cut off.
        size.cx += metrics.tmAveCharWidth;
    }
    return size;
}

void RegisterMainWindowClass(HINSTANCE instance, WNDPROC windowProc) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hIcon = static_cast<HICON>(
        ::LoadImageW(instance, MAKEINTRESOURCEW(IDI_PRISMONTH), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    windowClass.hIconSm =
        static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(IDI_PRISMONTH), IMAGE_ICON,
                                        ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kWindowClassName;
    ::RegisterClassExW(&windowClass);  // a second registration in the same process fails harmlessly
}

// The window's frame around the client area of the layout, centred on the screen.
RECT CentredFrame(int dotsPerInch) {
    RECT frame{0, 0, TwipsToPixels(kClientWidthTwips, dotsPerInch), TwipsToPixels(kClientHeightTwips, dotsPerInch)};
    ::AdjustWindowRectEx(&frame, kWindowStyle, FALSE, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int left = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    return {left, top, left + width, top + height};
}

int ScreenDotsPerInch() {
    const ScopedWindowDC screen(nullptr);
    return ::GetDeviceCaps(screen.Get(), LOGPIXELSX);
}

}  // namespace

std::unique_ptr<MainWindow> MainWindow::Create(HINSTANCE instance, int showCommand,
                                               std::vector<std::wstring> startPaths) {
    ::InitCommonControls();
    RegisterSwatchClass(instance);
    RegisterMainWindowClass(instance, WindowProc);

    std::unique_ptr<MainWindow> mainWindow(new MainWindow(instance));
    mainWindow->startPaths_ = std::move(startPaths);
    mainWindow->dotsPerInch_ = ScreenDotsPerInch();
    const RECT frame = CentredFrame(mainWindow->dotsPerInch_);
    ::CreateWindowExW(0, kWindowClassName, kApplicationTitle, kWindowStyle, frame.left, frame.top,
                      frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, mainWindow.get());
    if (mainWindow->window_ == nullptr) {
        return nullptr;
    }
    ::ShowWindow(mainWindow->window_, showCommand);
    ::UpdateWindow(mainWindow->window_);
    ::SetFocus(mainWindow->fileBox_);
    return mainWindow;
}

MainWindow::~MainWindow() {
    if (window_ != nullptr) {
        ::DestroyWindow(window_);
    }
}

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    try {
        return self->HandleMessage(message, wParam, lParam);
    } catch (...) {
        // Nothing may unwind through the system's code that called us. Where the user asked for
        // something, the error box says that it failed; a window that cannot be set up is not made.
        if (IsUserAction(message)) {
            ShowErrorBoxForCurrentException(window);
        }
        return message == WM_CREATE ? -1 : 0;
    }
}

bool MainWindow::IsUserAction(UINT message) {
    // The paths the program was started with are opened once the window shows.
    return message == WM_COMMAND || message == WM_SYSCOMMAND || message == kFilesDroppedMessage ||
           message == kWindowShownMessage;
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: OnCreate(); return 0;
    case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_SYSCOMMAND: return OnSystemCommand(wParam, lParam);
    case kFilesDroppedMessage: OnFilesDropped(); return 0;
    case kWindowShownMessage: OnShown(); return 0;
    case WM_ACTIVATE: return OnActivate(wParam, lParam);
    case WM_SETFOCUS: OnFocus(); return 0;
    case WM_CTLCOLORSTATIC: return OnControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_PAINT: OnPaint(); return 0;
    case WM_DESTROY: OnDestroy(); return 0;
    default: return ::DefWindowProcW(window_, message, wParam, lParam);
    }
}

void MainWindow::OnCreate() {
    regularFont_ = CreateInterfaceFont(dotsPerInch_, FontStyle::Regular);
    boldFont_ = CreateInterfaceFont(dotsPerInch_, FontStyle::Bold);
    italicFont_ = CreateInterfaceFont(dotsPerInch_, FontStyle::Italic);
    CreateControls();

    SwatchGrid::MonthNames names;
    for (std::size_t month = 0; month < names.size(); ++month) names[month] = LocaleMonthName(month);
    grid_.Name(names);
    ::PostMessageW(window_, kWindowShownMessage, 0, 0);
}

// What can wait until the window shows: the drop target, the tooltips, the shortcuts and the
// palette commands of the window menu; then the paths the program was started with.
void MainWindow::OnShown() {
    ole_.emplace();  // files dropped on the window arrive through OLE
    dropRegistration_ = FileDropRegistration(window_, [this](const std::vector<std::wstring>& paths) {
        droppedPaths_ = paths;
        ::PostMessageW(window_, kFilesDroppedMessage, 0, 0);
    });
    grid_.AddTips(window_, instance_, document_);
    shortcuts_.Reset(CreateShortcuts());
    AddPaletteCommands();
    UpdateControls();
    // Create has shown and painted the window, controls and all, before this message could
    // arrive: a message box about the module has its owner on screen.
    OpenDroppedFiles(std::exchange(startPaths_, {}));
}

void MainWindow::CreateControls() {
    using namespace control_ids;
    const auto pixels = [this](int twips) { return TwipsToPixels(twips, dotsPerInch_); };
    for (const ControlEntry& entry : MainWindowLayout()) {
        const WindowClassOfKind windowClass = ClassOf(entry);
        const DWORD style = WS_CHILD | WS_VISIBLE | windowClass.style | (entry.startsDisabled ? WS_DISABLED : 0);
        const HWND control =
            ::CreateWindowExW(windowClass.extendedStyle, windowClass.name, entry.text, style, pixels(entry.left),
                              pixels(entry.top), pixels(entry.width), pixels(entry.height), window_,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(entry.id)), instance_, nullptr);

        const HFONT font = entry.font == FontStyle::Bold     ? boldFont_.Get()
                           : entry.font == FontStyle::Italic ? italicFont_.Get()
                                                             : regularFont_.Get();
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (entry.sizesToText) {
            const SIZE size = MeasureText(control, font, entry.text);
            ::SetWindowPos(control, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        }
        if (windowClass.style & WS_TABSTOP) {
            tabOrder_.push_back(control);
        }

        if (!grid_.Adopt(entry.id, control) && entry.id == kFileBox) {
            fileBox_ = control;
        }
    }
    grid_.Stack();
    grid_.Show(document_);  // nothing loaded: white
}

void MainWindow::UpdateControls() {
    using namespace control_ids;
    const bool loaded = document_.IsLoaded();
    const auto enable = [loaded](HWND control) { ::EnableWindow(control, loaded); };
    enable(::GetDlgItem(window_, kMonthHeading));
    enable(::GetDlgItem(window_, kTextHeading));
    enable(::GetDlgItem(window_, kContextHeading));
    grid_.Enable(loaded);
    enable(::GetDlgItem(window_, kInstructions));
    enable(::GetDlgItem(window_, kSave));
    EnablePaletteCommands(loaded);
}

void MainWindow::OnCommand(int id, int code) {
    if (code == 1) {  // what a keyboard shortcut sends
        OnShortcut(id);
        return;
    }
    if (code != BN_CLICKED) {
        return;
    }
    if (const HWND control = ::GetDlgItem(window_, id); grid_.SlotOf(control)) {
        OnSwatchClicked(control);
        return;
    }
    switch (id) {
    case control_ids::kBrowse: OnBrowse(); break;
    case control_ids::kSave: OnSave(); break;
    case control_ids::kQuit: OnQuit(); break;
    default: break;
    }
}

void MainWindow::OnShortcut(int command) {
    switch (command) {
    case commands::kOpen: OnBrowse(); break;
    case commands::kSave: OnSave(); break;
    case commands::kUndo: OnUndo(); break;
    case commands::kRedo: OnRedo(); break;
    case commands::kCopy: OnCopy(); break;
    case commands::kPaste: OnPaste(); break;
    case commands::kImport: OnImport(); break;
    case commands::kExport: OnExport(); break;
    default: break;
    }
}

void MainWindow::OnBrowse() {
    std::optional<std::wstring> path;
    try {
        path = AskFileToOpen(window_, {.title = L"Select vshmain.prx file to open", .fileTypes = kModuleFileTypes});
    } catch (const FileError& failure) {
        ShowErrorBox(window_, failure);  // the dialog failed: not a cancel
        return;
    }
    if (path) {
        OpenModuleFile(*path);
    }
}

LRESULT MainWindow::OnSystemCommand(WPARAM command, LPARAM position) {
    // A shortcut whose command also stands in the system menu arrives as a system command.
    if ((command & 0xFFF0) < 0xF000) {
        OnShortcut(static_cast<int>(command & 0xFFF0));
        return 0;
    }
    return ::DefWindowProcW(window_, WM_SYSCOMMAND, command, position);
}

void MainWindow::OnFilesDropped() { OpenDroppedFiles(std::exchange(droppedPaths_, {})); }

void MainWindow::OpenDroppedFiles(const std::vector<std::wstring>& paths) {
    if (paths.empty()) {
        return;
    }
    if (paths.size() > 1) {
        ShowMessage(window_, L"More than one file was dropped - only the first file will be used.",
                    MessageIcon::Warning);
    }
    if (FileExists(paths.front())) {
        OpenModuleFile(paths.front());
    }
}

LRESULT MainWindow::OnActivate(WPARAM state, LPARAM other) {
    // Keep the focus where it was across dialogs and other programs.
    if (LOWORD(state) == WA_INACTIVE && ::IsChild(window_, ::GetFocus())) {
        focusBeforeDeactivation_ = ::GetFocus();
    }
    return ::DefWindowProcW(window_, WM_ACTIVATE, state, other);
}

void MainWindow::OnFocus() {
    ::SetFocus(focusBeforeDeactivation_ != nullptr && ::IsWindowEnabled(focusBeforeDeactivation_)
                   ? focusBeforeDeactivation_
                   : fileBox_);
}

void MainWindow::OnDestroy() {
    dropRegistration_ = FileDropRegistration();
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    window_ = nullptr;
    ::PostQuitMessage(0);
}

void MainWindow::OpenModuleFile(const NativePath& path) {
    try {
        // Both tables are read before anything in the window changes: a load that fails part-way
        // must not leave a mixture of two modules' colours for a later save to write.
        const ModuleReading reading = LoadModule(path);
        const auto* loaded = std::get_if<ModuleContents>(&reading);
        if (!loaded) {
            ShowMessage(window_, kInvalidFile, MessageIcon::Error);
            return;
        }
        document_.Replace(path, loaded->build, loaded->colours);
        grid_.Show(document_);
        UpdateControls();
        ::SetWindowTextW(fileBox_, document_.Path().c_str());
    } catch (const FileError& failure) {
        ShowErrorBox(window_, failure);
    }
}

void MainWindow::OnSave() {
    if (!document_.IsLoaded()) {
        return;  // nothing loaded: Save is disabled, whatever a stray command says
    }
    try {
        // Always the loaded module's own path and build, whatever later loads were refused.
        const std::optional<LengthChanged> refused =
            SaveModule(document_.Path(), *document_.Build(), document_.Colours());
        if (refused) {
            ShowMessage(window_, kInvalidFile, MessageIcon::Error);
            return;
        }
        ShowMessage(window_, L"Done.", MessageIcon::Information);
    } catch (const FileError& failure) {
        ShowErrorBox(window_, failure);
    }
}

void MainWindow::OnQuit() {
    // At once: no question about unsaved changes.
    ::DestroyWindow(window_);
}

void MainWindow::OnPaint() {
    ScopedPaint paint(window_);
    const UniquePen pen(::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_WINDOWTEXT)));
    ScopedSelectObject selected(paint.Get(), pen.Get());
    const int y = TwipsToPixels(kSeparator.top, dotsPerInch_);
    ::MoveToEx(paint.Get(), TwipsToPixels(kSeparator.left, dotsPerInch_), y, nullptr);
    ::LineTo(paint.Get(), TwipsToPixels(kSeparator.right, dotsPerInch_) + 1, y);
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
