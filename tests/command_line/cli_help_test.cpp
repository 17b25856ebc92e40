// What prismonth-cli --help says of the program and of its choice options.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/child_process.h"

namespace prismonth {
namespace {

TEST(CliHelp, SaysWhatTheProgramDoesAndNamesEachChoice) {
    const struct {
        std::vector<std::string> arguments;
        const char* starts;   // the help's first line
        const char* choices;  // an option with the names it takes, as the help lists it
    } cases[] = {
        {{"--help"},
         "Shows, exports, imports and sets the month colours of a vshmain.prx module.\n",
         "\n  --color auto|always|never "},
        {{"export", "--help"}, "Write the 24 colours as a palette\n", "\n  --format gpl|txt|json "},
    };
    for (const auto& c : cases) {
        std::vector<std::string> command = {PRISMONTH_CLI_PATH};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        const test_support::ChildResult result = test_support::RunChild(command);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out.rfind(c.starts, 0), 0u) << result.out;
        EXPECT_NE(result.out.find(c.choices), std::string::npos) << result.out;
    }
}

}  // namespace
}  // namespace prismonth
