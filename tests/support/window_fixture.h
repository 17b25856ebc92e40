#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "main_window/main_window.h"
#include "support/dialog_watcher.h"
#include "support/module_fixture.h"

namespace prismonth::test_support {

// A real main window in the test process, on the test's own thread.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND Window() const { return window_->Handle(); }
    HWND Control(int id) const { return ::GetDlgItem(window_->Handle(), id); }
    COLORREF TextSwatch(int month) const;
    COLORREF ContextSwatch(int month) const;
    std::wstring FileBoxText() const;

    // Presses a button as a click would, and handles what follows.
    void Click(int id);
    void PumpMessages();

    // A key pressed and let go on the focused control, with Ctrl and Shift held as asked, as
    // the keyboard would send it; what follows is handled before it returns.
    enum Modifier { kNoModifier = 0, kCtrl = 1, kShift = 2 };
    void PressKey(WORD key, int modifiers = kNoModifier);

    std::unique_ptr<MainWindow> window_;
};

// Month m's text colour in the module fixtures is red m, green 2m, blue 3m; its context colour
// the same plus 100 in blue.
constexpr COLORREF TextColourOf(int m) { return RGB(m, 2 * m, 3 * m); }
constexpr COLORREF ContextColourOf(int m) { return RGB(m, 2 * m, 3 * m + 100); }

// A window and a folder of module fixtures; message boxes answered by a watcher.
class ModuleWindowTest : public WindowTest {
protected:
    // A module of a known build with the colours above in its tables, the rest seeded bytes.
    std::filesystem::path WriteModule(const std::wstring& name, int buildNumber, std::uint32_t seed = 1);
    // The same with two entries out of range (module_fixture's PutOutOfRangeEntries).
    std::filesystem::path WriteModuleStoringOutOfRange(const std::wstring& name, int buildNumber);

    // Runs action on this thread while a watcher reads and dismisses every message box.
    std::vector<SeenMessageBox> MessagesDuring(const std::function<void()>& action);
    std::vector<SeenMessageBox> Open(const std::filesystem::path& path);
    // Clicks a control while the watcher answers the dialogs that follow, in turn; how many came.
    int ClickAnswering(int id, std::vector<DialogWatcher::Answer> answers);
    int PressKeyAnswering(WORD key, int modifiers, std::vector<DialogWatcher::Answer> answers);

    void ExpectColoursOfTheFixture();

    // The files of a case in the fixture folder, by name: "good.prx" and "second.prx" modules of
    // the build, "short.prx" of no known length, and any other name never written. Their paths,
    // in the order given.
    std::vector<std::wstring> WriteNamedFiles(const std::vector<std::wstring>& names, int buildNumber);

    TemporaryFolder folder_;
};

// Paths handed to the window at once, by a drop or on its command line, and what must follow.
struct PathListCase {
    const char* name;
    std::vector<std::wstring> files;  // names for WriteNamedFiles
    bool loads;                       // whether the first file ends up loaded
    std::vector<std::wstring> messages;
};

inline std::ostream& operator<<(std::ostream& out, const PathListCase& c) { return out << c.name; }

// What the window says when it is handed more than one file.
inline constexpr wchar_t kSeveralFiles[] = L"More than one file was dropped - only the first file will be used.";

// A control's place and size in pixels, relative to the main window's client area.
RECT ClientRectOf(HWND control);

}  // namespace prismonth::test_support
