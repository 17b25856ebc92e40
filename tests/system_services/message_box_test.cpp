#include "system_services/message_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/dialog_watcher.h"
#include "module_files/file_error.h"

namespace prismonth {
namespace {

using test_support::DialogWatcher;
using test_support::Icon;
using test_support::SeenMessageBox;

std::vector<SeenMessageBox> BoxesDuring(const std::function<void()>& action) {
    std::vector<SeenMessageBox> seen;
    DialogWatcher watcher(test_support::AcknowledgeMessageBoxes(seen));
    action();
    watcher.Finish();
    EXPECT_FALSE(watcher.TimedOut());
    return seen;
}

TEST(ErrorBox, SaysTheNumberAndTheDescription) {
    const auto seen = BoxesDuring([] { ShowErrorBox(nullptr, FileError(32, "The file is in use.")); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, L"Prismonth");
    EXPECT_EQ(seen[0].text, L"Error 32 occurred! (The file is in use.)");
    EXPECT_EQ(seen[0].icon, Icon::Error);
}

// Whatever escapes a handler ends in the same box, each kind of failure with a number of its own.
TEST(ErrorBox, TellsOfTheExceptionBeingHandled) {
    struct Case {
        const char* name;
        std::function<void()> fail;
        std::wstring expected;
    };
    const Case cases[] = {
        {"a file's failure", [] { throw FileError(5, "Access is denied."); }, L"Error 5 occurred! (Access is denied.)"},
        {"memory ran out", [] { throw std::bad_alloc(); }, L"Error 8 occurred! (Not enough memory.)"},
        {"anything else", [] { throw std::logic_error("a slot beyond December"); },
         L"Error 1359 occurred! (An internal error occurred.)"},
        {"not even an exception class", [] { throw 42; }, L"Error 1359 occurred! (An internal error occurred.)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto seen = BoxesDuring([&] {
            try {
                c.fail();
            } catch (...) {
                ShowErrorBoxForCurrentException(nullptr);
            }
        });
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].title, L"Prismonth");
        EXPECT_EQ(seen[0].text, c.expected);
        EXPECT_EQ(seen[0].icon, Icon::Error);
    }
}

}  // namespace
}  // namespace prismonth
