#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "main_window/main_window.h"
#include "support/dialog_watcher.h"

namespace prismonth::testing {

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

    std::unique_ptr<MainWindow> window_;
};

// A control's place and size in pixels, relative to the main window's client area.
RECT ClientRectOf(HWND control);

}  // namespace prismonth::testing
