#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "main_window/control_ids.h"
#include "support/running_program.h"

namespace prismonth {
namespace {

using test_support::RunningProgram;

struct ExitCase {
    const char* name;
    std::function<void(HWND window)> act;
};

std::ostream& operator<<(std::ostream& out, const ExitCase& c) { return out << c.name; }

class ProgramExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ProgramExit, EndsTheProgramAtOnce) {
    RunningProgram program;
    ASSERT_TRUE(program.Started());
    const HWND window = program.WaitForWindow();
    ASSERT_NE(window, nullptr);
    GetParam().act(window);
    const auto code = program.WaitForExit();
    ASSERT_TRUE(code.has_value()) << "still running";
    EXPECT_EQ(*code, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ProgramExit,
    ::testing::Values(ExitCase{"EscInTheFileBox",
                               [](HWND window) {
                                   const HWND box = ::GetDlgItem(window, control_ids::kFileBox);
                                   ::PostMessageW(box, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
                               }},
                      ExitCase{"EscOnTheBrowseButton",
                               [](HWND window) {
                                   const HWND button = ::GetDlgItem(window, control_ids::kBrowse);
                                   ::PostMessageW(button, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
                               }},
                      ExitCase{"QuitButton",
                               [](HWND window) {
                                   ::PostMessageW(::GetDlgItem(window, control_ids::kQuit), BM_CLICK, 0, 0);
                               }},
                      ExitCase{"CloseBox", [](HWND window) { ::PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace prismonth
