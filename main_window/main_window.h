#pragma once

// The program's one window: its controls, the module being edited and the handling of every
// user event.

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "control_layout.h"
#include "module_document.h"
#include "module_files/unique_handle.h"
#include "swatch_grid.h"
#include "system_services/colour_chooser.h"
#include "system_services/file_drop_target.h"
#include "system_services/gdi_resources.h"
#include "system_services/ole_session.h"

namespace prismonth {

using UniqueWindow = UniqueHandle<HWND, &::DestroyWindow>;

class MainWindow {
public:
    // Creates the window centred on the screen, laid out for the dots per inch of its monitor,
    // shows it and puts the focus in the file box. startPaths, the paths the program was started
    // with, are then opened as a drop of those files would be, once the window has been painted.
    static std::unique_ptr<MainWindow> Create(HINSTANCE instance, int showCommand = SW_SHOWNORMAL,
                                              std::vector<std::wstring> startPaths = {});
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND Handle() const { return window_.Get(); }
    const ModuleDocument& Document() const { return document_; }

    // The keyboard for one queued message: the shortcuts, Tab and Shift+Tab in tab order, the
    // arrows between swatches, Enter on a focused button. True when the message was consumed.
    bool TranslateKeyboard(MSG& message);

    // Loads both colour tables of the module at path. Refusals and failures end in a message
    // box and leave the module being edited, and its history, as they were.
    void OpenModuleFile(const NativePath& path);

    // Gives one swatch a new colour as one step that can be undone; nothing when it has that
    // colour already or no module is loaded.
    void Recolour(ColourSlot slot, ColourValue colour);

private:
    // Fixed in size: it can be minimised and closed, not resized or maximised.
    static constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

    explicit MainWindow(HINSTANCE instance) : instance_(instance) {}

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    // Whether a message brings an action of the user, whose failure the user must be told of.
    static bool IsUserAction(UINT message);
    // Hands each message to its handler; nothing for a message left to DefWindowProc.
    std::optional<LRESULT> HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void OnCreate();
    void OnShown();
    void OnCommand(int id, int code);
    // Whether the command was one of the window's own.
    bool OnSystemCommand(WPARAM command);
    // The one table of commands: a button, its shortcuts and its menu item share an id.
    void Perform(int command);
    void OnBrowse();
    void OnFilesDropped();
    void OpenFirstOfPaths(const std::vector<std::wstring>& paths);
    // Loads a module; a failure of the file is thrown for the window's boundary to show.
    void LoadModuleFile(const NativePath& path);
    void OnActivate(WORD state);
    void OnFocus();
    void OnDestroy();
    void OnSwatchClicked(HWND swatch);
    void OnSave();
    void OnQuit();
    void OnUndo();
    void OnRedo();
    void OnCopy();
    void OnPaste();
    void OnImport();
    void OnExport();
    void AddPaletteCommands();
    void EnablePaletteCommands(bool enabled);
    void OnPaint();
    LRESULT OnControlColour(HDC dc, HWND control);
    void OnDotsPerInchChanged(int dotsPerInch, const RECT& suggested);

    // The frame around the client area of the layout, centred on the screen.
    static RECT CentredFrame(int dotsPerInch);
    void CreateControls();
    // Places every control, in the fonts and at the scale of the window's dots per inch.
    void LayOutControls();
    // The fonts and the window's icons for its dots per inch.
    void MakeScaledResources();
    int Pixels(int twips) const { return TwipsToPixels(twips, dotsPerInch_); }
    HFONT FontOf(FontStyle style) const;
    // Enables what needs a loaded module, as the document says.
    void UpdateControls();

    static HACCEL CreateShortcuts();
    void MoveFocus(bool backwards);
    void MoveFocusAcrossSwatches(HWND from, WPARAM arrow);
    void ShowKeyboardCues();

    HINSTANCE instance_;
    UniqueWindow window_;
    int dotsPerInch_ = USER_DEFAULT_SCREEN_DPI;
    UniqueFont regularFont_, boldFont_, italicFont_;
    UniqueIcon smallIcon_, largeIcon_;
    UniqueHandle<HACCEL, &::DestroyAcceleratorTable> shortcuts_;

    HWND fileBox_ = nullptr;
    SwatchGrid grid_;
    std::vector<HWND> tabOrder_;

    ModuleDocument document_;
    CustomColours customColours_{};  // kept for the whole run, black at start
    OleSession ole_;                 // outlives the drop registration
    DropRegistration dropRegistration_;
    std::vector<std::wstring> droppedPaths_;  // waiting for the window to handle them
    std::vector<std::wstring> startPaths_;    // waiting for the window to show
    HWND focusBeforeDeactivation_ = nullptr;
};

}  // namespace prismonth
