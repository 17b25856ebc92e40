#include "system_services/colour_chooser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "support/dialog_watcher.h"

namespace prismonth {
namespace {

using test_support::DialogWatcher;

struct Outcome {
    std::optional<COLORREF> chosen;
    bool timedOut;
    int dialogs;
};

Outcome ShowAnswered(DialogWatcher::Answer answer, COLORREF start, CustomColours& custom) {
    DialogWatcher watcher(std::move(answer));
    Outcome outcome{};
    outcome.chosen = PickColour(nullptr, start, custom);
    watcher.Finish();
    outcome.timedOut = watcher.TimedOut();
    outcome.dialogs = watcher.DialogCount();
    return outcome;
}

std::string Hex(COLORREF colour) {
    char text[16];
    std::snprintf(text, sizeof text, "%06lX", static_cast<unsigned long>(colour));
    return text;
}

// Colours whose red, green and blue differ, so that a swapped component shows.
const COLORREF kColours[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0x12, 0x34, 0x56), RGB(200, 10, 120),
                             RGB(1, 254, 128)};

TEST(ColourChooserTest, OpensAtTheGivenColourAndKeepsItWhenConfirmed) {
    for (const COLORREF start : kColours) {
        SCOPED_TRACE(Hex(start));
        CustomColours custom{};
        std::optional<COLORREF> shown;
        bool fullyOpen = false;
        const Outcome outcome = ShowAnswered(
            [&](HWND dialog) {
                shown = test_support::ShownColour(dialog);
                fullyOpen = test_support::IsFullyOpen(dialog);
                test_support::PressUntilClosed(dialog, IDOK);
            },
            start, custom);
        EXPECT_FALSE(outcome.timedOut);
        EXPECT_EQ(outcome.dialogs, 1);
        EXPECT_TRUE(fullyOpen);
        EXPECT_EQ(shown, start);
        EXPECT_EQ(outcome.chosen, start);
    }
}

TEST(ColourChooserTest, ReturnsTheColourTyped) {
    const COLORREF start = RGB(10, 20, 30);
    for (const COLORREF typed : kColours) {
        SCOPED_TRACE(Hex(typed));
        CustomColours custom{};
        const Outcome outcome = ShowAnswered(
            [typed](HWND dialog) {
                test_support::TypeColour(dialog, typed);
                test_support::PressUntilClosed(dialog, IDOK);
            },
            start, custom);
        EXPECT_FALSE(outcome.timedOut);
        EXPECT_EQ(outcome.chosen, typed);
    }
}

TEST(ColourChooserTest, CancelReturnsNothingEvenAfterAColourWasTyped) {
    struct Case {
        const char* name;
        bool typeFirst;
    };
    for (const Case c : {Case{"untouched", false}, Case{"typed, then cancelled", true}}) {
        SCOPED_TRACE(c.name);
        CustomColours custom{};
        const Outcome outcome = ShowAnswered(
            [c](HWND dialog) {
                if (c.typeFirst) {
                    test_support::TypeColour(dialog, RGB(90, 80, 70));
                }
                test_support::PressUntilClosed(dialog, IDCANCEL);
            },
            RGB(1, 2, 3), custom);
        EXPECT_FALSE(outcome.timedOut);
        EXPECT_EQ(outcome.dialogs, 1);
        EXPECT_EQ(outcome.chosen, std::nullopt);
    }
}

// The caller's array is the chooser's memory of custom colours: one added in the first call is
// there afterwards and is offered, and can be chosen, in the second.
TEST(ColourChooserTest, CustomColoursCarryOverToTheNextCall) {
    const COLORREF added = RGB(0x9A, 0x3C, 0x5E);
    CustomColours custom{};

    const Outcome first = ShowAnswered(
        [added](HWND dialog) {
            test_support::TypeColour(dialog, added);
            test_support::AddCustomColour(dialog);
            test_support::PressUntilClosed(dialog, IDOK);
        },
        RGB(0, 0, 0), custom);
    EXPECT_FALSE(first.timedOut);
    EXPECT_EQ(first.chosen, added);
    CustomColours expected{};
    expected[0] = added;
    EXPECT_EQ(custom, expected);

    const COLORREF* const memory = custom.data();
    const Outcome second = ShowAnswered(
        [](HWND dialog) {
            test_support::ClickCustomColour(dialog, 0);
            test_support::PressUntilClosed(dialog, IDOK);
        },
        RGB(255, 255, 255), custom);
    EXPECT_FALSE(second.timedOut);
    EXPECT_EQ(second.chosen, added);
    EXPECT_EQ(custom.data(), memory);
    EXPECT_EQ(custom, expected);
}

}  // namespace
}  // namespace prismonth
