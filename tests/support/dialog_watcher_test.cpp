#include "support/dialog_watcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "system_services/message_box.h"

namespace prismonth::test_support {
namespace {

struct MessageCase {
    MessageIcon shown;
    Icon seen;
};

// The harness must tell the program's three kinds of message apart, or the window tests that
// rely on it would pass whichever icon the program shows.
TEST(DialogWatcherTest, ReadsTitleTextAndIconOfEveryMessageBox) {
    const MessageCase cases[] = {
        {MessageIcon::Error, Icon::Error},
        {MessageIcon::Warning, Icon::Warning},
        {MessageIcon::Information, Icon::Information},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shown));
        const std::wstring text = L"Line one\nline two: " + std::to_wstring(static_cast<int>(c.shown));
        std::vector<SeenMessageBox> seen;
        DialogWatcher watcher(AcknowledgeMessageBoxes(seen));
        ShowMessage(nullptr, text, c.shown);
        watcher.Finish();

        EXPECT_FALSE(watcher.TimedOut());
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].title, kApplicationTitle);
        EXPECT_EQ(seen[0].text, text);
        EXPECT_EQ(seen[0].icon, c.seen);
    }
}

TEST(DialogWatcherTest, ReportsAMessageBoxWithoutIcon) {
    std::vector<SeenMessageBox> seen;
    DialogWatcher watcher(AcknowledgeMessageBoxes(seen));
    const int pressed = ::MessageBoxW(nullptr, L"Plain", L"Title", MB_OK);
    watcher.Finish();

    EXPECT_EQ(pressed, IDOK);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].icon, Icon::None);
}

TEST(DialogWatcherTest, PressesTheButtonItIsGiven) {
    std::vector<SeenMessageBox> seen;
    DialogWatcher watcher(AcknowledgeMessageBoxes(seen, IDNO));
    const int pressed = ::MessageBoxW(nullptr, L"Replace it?", L"Title", MB_YESNO | MB_ICONWARNING);
    watcher.Finish();

    EXPECT_EQ(pressed, IDNO);
    EXPECT_EQ(seen.size(), 1u);
}

// A dialog nobody answers must not hang the suite: the watchdog closes it and says so.
TEST(DialogWatcherTest, WatchdogCancelsADialogLeftOpenAndReportsIt) {
    DialogWatcher watcher([](HWND) {}, std::chrono::milliseconds(1000));
    const auto started = std::chrono::steady_clock::now();
    const int pressed = ::MessageBoxW(nullptr, L"Nobody answers", L"Title", MB_OKCANCEL);
    const auto waited = std::chrono::steady_clock::now() - started;
    watcher.Finish();

    EXPECT_EQ(pressed, IDCANCEL);
    EXPECT_TRUE(watcher.TimedOut());
    EXPECT_EQ(watcher.DialogCount(), 1);
    EXPECT_GE(waited, std::chrono::milliseconds(900));
}

TEST(DialogWatcherTest, AnswersDialogsInTurn) {
    std::vector<SeenMessageBox> first;
    std::vector<SeenMessageBox> second;
    DialogWatcher watcher(InTurn({AcknowledgeMessageBoxes(first, IDYES), AcknowledgeMessageBoxes(second, IDNO)}));
    const int one = ::MessageBoxW(nullptr, L"First", L"Title", MB_YESNO);
    const int two = ::MessageBoxW(nullptr, L"Second", L"Title", MB_YESNO);
    watcher.Finish();

    EXPECT_FALSE(watcher.TimedOut());
    EXPECT_EQ(one, IDYES);
    EXPECT_EQ(two, IDNO);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0].text, L"First");
    EXPECT_EQ(second[0].text, L"Second");
}

}  // namespace
}  // namespace prismonth::test_support
