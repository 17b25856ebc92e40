#pragma once

// The program's one window: its controls, its editing state and the handling of every user event.

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "colour_tables/module_tables.h"
#include "system_services/colour_chooser.h"
#include "system_services/file_drop_target.h"
#include "system_services/gdi_resources.h"
#include "system_services/ole_session.h"

namespace prismonth {

class FileError;

class MainWindow {
public:
    // Creates the window centred on the screen, shows it and puts the focus in the file box.
    static std::unique_ptr<MainWindow> Create(HINSTANCE instance, int showCommand = SW_SHOWNORMAL);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND Handle() const { return window_; }

    // Keyboard navigation for one queued message: Tab and Shift+Tab in tab order, Esc, Enter on a
    // focused button. True when the message was consumed.
    bool TranslateNavigationKey(MSG& message);

    // Loads both colour tables of the module at strPath into the swatches. Refusals and failures
    // end in a message box and leave the window as it was.
    void OpenModuleFile(const NativePath& strPath);

private:
    explicit MainWindow(HINSTANCE instance) : instance_(instance) {}

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void OnCreate();
    void OnAcceptDrops();
    void OnCommand(int id, int code);
    void OnBrowse();
    void OnFilesDropped(const std::vector<std::wstring>& paths);
    void OnSwatchClicked(HWND swatch);
    void OnSave();
    void OnQuit();
    void OnPaint();
    LRESULT OnControlColour(HDC dc, HWND control);

    void CreateControls();
    void EnableEditing(bool blnEnabled);
    void ShowColours(const std::array<HWND, 12>& pics, const MonthColours& colours);
    MonthColours CollectColours(const std::array<HWND, 12>& pics) const;
    std::wstring LoadedPath() const;
    void ShowErrorBox(const FileError& failure);
    void MoveFocus(bool backwards);

    HINSTANCE instance_;
    HWND window_ = nullptr;
    int dotsPerInch_ = 96;
    UniqueFont regularFont_, boldFont_, italicFont_;

    HWND txtFile_ = nullptr;
    std::array<HWND, 12> lblMonth_{};
    std::array<HWND, 12> picText_{};
    std::array<HWND, 12> picContext_{};
    std::vector<HWND> tabOrder_;

    ModuleVariants udtVariants_;
    int intVariant_ = ModuleVariants::kNone;  // the build of the file in the file box
    CustomColours lngCustomColours_{};           // kept for the whole run, black at start
    std::optional<OleSession> ole_;               // outlives the drop registration
    FileDropRegistration dropRegistration_;
    std::vector<std::wstring> droppedPaths_;      // waiting for the window to handle them
    HWND focusBeforeDeactivation_ = nullptr;
};

}  // namespace prismonth
