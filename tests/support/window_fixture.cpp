#include "support/window_fixture.h"

#include "main_window/control_ids.h"
#include "main_window/message_loop.h"
#include "main_window/swatch.h"

namespace prismonth::testing {

void WindowTest::SetUp() {
    window_ = MainWindow::Create(::GetModuleHandleW(nullptr));
    ASSERT_TRUE(window_ != nullptr);
    PumpMessages();
}

void WindowTest::TearDown() {
    window_.reset();
    // Leaves no WM_QUIT behind: it would end the next test's message boxes at once.
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message != WM_QUIT) ::DispatchMessageW(&message);
    }
}

COLORREF WindowTest::TextSwatch(int month) const {
    return GetSwatchColour(Control(control_ids::kTextSwatchBase + month));
}

COLORREF WindowTest::ContextSwatch(int month) const {
    return GetSwatchColour(Control(control_ids::kContextSwatchBase + month));
}

std::wstring WindowTest::FileBoxText() const { return WindowText(Control(control_ids::kFile)); }

void WindowTest::Click(int id) {
    ::SendMessageW(Control(id), BM_CLICK, 0, 0);
    PumpMessages();
}

void WindowTest::PumpMessages() {
    if (window_ && window_->Handle() != nullptr) ProcessPendingMessages(*window_);
}

RECT ClientRectOf(HWND control) {
    RECT rect{};
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace prismonth::testing
