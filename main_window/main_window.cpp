#include "main_window.h"

#include <commctrl.h>

#include <optional>
#include <utility>
#include <variant>

#include "commands.h"
#include "control_ids.h"
#include "swatch.h"
#include "module_files/module_tables.h"
#include "system_services/display_scale.h"
#include "system_services/file_dialog.h"
#include "system_services/file_exists.h"
#include "system_services/locale_months.h"
#include "system_services/message_box.h"

namespace prismonth {
namespace {

constexpr wchar_t kWindowClassName[] = L"PrismonthMainWindow";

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

// WM_COMMAND's notification code from a menu, and from a keyboard shortcut; a button's click
// (BN_CLICKED) is 0 too.
constexpr int kFromMenu = 0;
constexpr int kFromShortcut = 1;

void RegisterMainWindowClass(HINSTANCE instance, WNDPROC windowProc) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kWindowClassName;
    ::RegisterClassExW(&windowClass);  // a second registration in the same process fails harmlessly
}

}  // namespace

std::unique_ptr<MainWindow> MainWindow::Create(HINSTANCE instance, int showCommand,
                                               std::vector<std::wstring> startPaths) {
    ::InitCommonControls();
    RegisterSwatchClass(instance);
    RegisterMainWindowClass(instance, WindowProc);

    std::unique_ptr<MainWindow> mainWindow(new MainWindow(instance));
    mainWindow->startPaths_ = std::move(startPaths);
    // Made for the system's dots per inch; once it knows its monitor's, OnCreate lays it out anew
    // if they differ.
    mainWindow->dotsPerInch_ = SystemDotsPerInch();
    const RECT frame = CentredFrame(mainWindow->dotsPerInch_);
    ::CreateWindowExW(0, kWindowClassName, kApplicationTitle, kStyle, frame.left, frame.top, frame.right - frame.left,
                      frame.bottom - frame.top, nullptr, nullptr, instance, mainWindow.get());
    if (!mainWindow->window_) {
        return nullptr;
    }
    ::ShowWindow(mainWindow->window_.Get(), showCommand);
    ::UpdateWindow(mainWindow->window_.Get());
    ::SetFocus(mainWindow->fileBox_);
    return mainWindow;
}

MainWindow::~MainWindow() {
    // While every member is still there for the messages that destroying the window sends.
    window_.Reset();
}

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_.Reset(window);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    // The window's boundary: nothing may unwind through the system's code that called us. Where
    // the user asked for something, the error box says that it failed, a FileError as it is; a
    // window that cannot be set up is not made.
    try {
        if (const std::optional<LRESULT> result = self->HandleMessage(message, wParam, lParam)) {
            return *result;
        }
    } catch (...) {
        if (IsUserAction(message)) {
            ShowErrorBoxForCurrentException(window);
        }
        return message == WM_CREATE ? -1 : 0;
    }
    // With the handle the system passed: while the window is being destroyed, its owner has let
    // it go already.
    return ::DefWindowProcW(window, message, wParam, lParam);
}

bool MainWindow::IsUserAction(UINT message) {
    // The paths the program was started with are opened once the window shows.
    return message == WM_COMMAND || message == WM_SYSCOMMAND || message == kFilesDroppedMessage ||
           message == kWindowShownMessage;
}

std::optional<LRESULT> MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: OnCreate(); return 0;
    case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_SYSCOMMAND:
        if (OnSystemCommand(wParam)) return 0;
        return std::nullopt;
    case kFilesDroppedMessage: OnFilesDropped(); return 0;
    case kWindowShownMessage: OnShown(); return 0;
    case WM_ACTIVATE: OnActivate(LOWORD(wParam)); return std::nullopt;
    case WM_SETFOCUS: OnFocus(); return 0;
    case WM_CTLCOLORSTATIC: return OnControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_PAINT: OnPaint(); return 0;
    case WM_DPICHANGED: OnDotsPerInchChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
    case WM_DESTROY: OnDestroy(); return 0;
    default: return std::nullopt;
    }
}

void MainWindow::OnCreate() {
    const int monitorDotsPerInch = DotsPerInchOf(window_.Get());
    if (monitorDotsPerInch != dotsPerInch_) {
        dotsPerInch_ = monitorDotsPerInch;
        const RECT frame = CentredFrame(dotsPerInch_);
        ::SetWindowPos(window_.Get(), nullptr, frame.left, frame.top, frame.right - frame.left,
                       frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    MakeScaledResources();
    CreateControls();

    SwatchGrid::MonthNames names;
    for (std::size_t month = 0; month < names.size(); ++month) names[month] = LocaleMonthName(month);
    grid_.SetMonthNames(names);
    ::PostMessageW(window_.Get(), kWindowShownMessage, 0, 0);
}

// What can wait until the window shows: the drop target, the tooltips, the shortcuts and the
// palette commands of the window menu; then the paths the program was started with.
void MainWindow::OnShown() {
    ole_ = InitializeOle();  // files dropped on the window arrive through OLE
    dropRegistration_ = RegisterFileDropTarget(window_.Get(), [this](const std::vector<std::wstring>& paths) {
        droppedPaths_ = paths;
        ::PostMessageW(window_.Get(), kFilesDroppedMessage, 0, 0);
    });
    grid_.AddTips(window_.Get(), instance_, document_);
    shortcuts_.Reset(CreateShortcuts());
    AddPaletteCommands();
    UpdateControls();
    // Create has shown and painted the window, controls and all, before this message could
    // arrive: a message box about the module has its owner on screen.
    OpenFirstOfPaths(std::exchange(startPaths_, {}));
}

void MainWindow::UpdateControls() {
    using namespace control_ids;
    const bool loaded = document_.IsLoaded();
    const auto enable = [this, loaded](int id) { ::EnableWindow(::GetDlgItem(window_.Get(), id), loaded); };
    enable(kMonthHeading);
    enable(kTextHeading);
    enable(kContextHeading);
    grid_.Enable(loaded);
    enable(kInstructions);
    enable(kSave);
    EnablePaletteCommands(loaded);
}

void MainWindow::OnCommand(int id, int code) {
    if (code != kFromMenu && code != kFromShortcut) {
        return;  // a notification of a control, not something asked for
    }
    if (const HWND control = ::GetDlgItem(window_.Get(), id); grid_.SlotOf(control)) {
        OnSwatchClicked(control);
        return;
    }
    Perform(id);
}

bool MainWindow::OnSystemCommand(WPARAM command) {
    // The window menu's own items, and a shortcut whose command also stands in it, arrive here;
    // the system's commands are the system's.
    if ((command & 0xFFF0) >= 0xF000) return false;
    Perform(static_cast<int>(command & 0xFFF0));
    return true;
}

void MainWindow::Perform(int command) {
    struct Handler {
        int command;
        void (MainWindow::*handle)();
        // Whatever a stray command says: the control that asks for it is disabled until a load.
        bool needsModule;
    };
    // clang-format off
    static constexpr Handler kHandlers[] = {
        {commands::kOpen, &MainWindow::OnBrowse, false},
        {commands::kSave, &MainWindow::OnSave, true},
        {commands::kQuit, &MainWindow::OnQuit, false},
        {commands::kUndo, &MainWindow::OnUndo, false},
        {commands::kRedo, &MainWindow::OnRedo, false},
        {commands::kCopy, &MainWindow::OnCopy, false},
        {commands::kPaste, &MainWindow::OnPaste, true},
        {commands::kImport, &MainWindow::OnImport, true},
        {commands::kExport, &MainWindow::OnExport, true},
    };
    // clang-format on
    for (const Handler& handler : kHandlers) {
        if (handler.command == command) {
            if (!handler.needsModule || document_.IsLoaded()) (this->*handler.handle)();
            return;
        }
    }
}

void MainWindow::OnBrowse() {
    // A failure of the dialog itself, not a cancel, is thrown to the window's boundary.
    const std::optional<std::wstring> path =
        AskFileToOpen(window_.Get(), {.title = L"Select vshmain.prx file to open", .fileTypes = kModuleFileTypes});
    if (path) {
        LoadModuleFile(*path);
    }
}

void MainWindow::OnFilesDropped() { OpenFirstOfPaths(std::exchange(droppedPaths_, {})); }

void MainWindow::OpenFirstOfPaths(const std::vector<std::wstring>& paths) {
    if (paths.empty()) {
        return;
    }
    if (paths.size() > 1) {
        ShowMessage(window_.Get(), L"More than one file was dropped - only the first file will be used.",
                    MessageIcon::Warning);
    }
    if (FileExists(paths.front())) {
        LoadModuleFile(paths.front());
    }
}

void MainWindow::OnActivate(WORD state) {
    // Keep the focus where it was across dialogs and other programs.
    if (state == WA_INACTIVE && ::IsChild(window_.Get(), ::GetFocus())) {
        focusBeforeDeactivation_ = ::GetFocus();
    }
}

void MainWindow::OnFocus() {
    ::SetFocus(focusBeforeDeactivation_ != nullptr && ::IsWindowEnabled(focusBeforeDeactivation_)
                   ? focusBeforeDeactivation_
                   : fileBox_);
}

void MainWindow::OnDestroy() {
    dropRegistration_.Reset();
    window_.Release();  // going already, by the system's hand or by ours
    ::PostQuitMessage(0);
}

void MainWindow::OpenModuleFile(const NativePath& path) {
    // Called from outside the window's messages, where no boundary would show a failure.
    try {
        LoadModuleFile(path);
    } catch (...) {
        ShowErrorBoxForCurrentException(window_.Get());
    }
}

void MainWindow::LoadModuleFile(const NativePath& path) {
    // Both tables are read before anything in the window changes: a load that fails part-way
    // must not leave a mixture of two modules' colours for a later save to write.
    const ModuleReading reading = LoadModule(path);
    const auto* loaded = std::get_if<ModuleContents>(&reading);
    if (!loaded) {
        ShowMessage(window_.Get(), kInvalidFile, MessageIcon::Error);
        return;
    }
    document_.Replace(path, *loaded);
    grid_.Show(document_);
    UpdateControls();
    ::SetWindowTextW(fileBox_, document_.Path().c_str());
}

void MainWindow::OnSave() {
    // Always the loaded module's own path and build, whatever later loads were refused.
    const std::optional<LengthChanged> refused = SaveModule(document_.Path(), *document_.Build(), document_.Colours());
    if (refused) {
        ShowMessage(window_.Get(), kInvalidFile, MessageIcon::Error);
        return;
    }
    document_.Saved();
    grid_.Show(document_);  // what the module stores is what it shows now
    ShowMessage(window_.Get(), L"Done.", MessageIcon::Information);
}

void MainWindow::OnQuit() {
    // At once: no question about unsaved changes.
    window_.Reset();
}

}  // namespace prismonth
