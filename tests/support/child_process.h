#pragma once

// Runs a program as a child process, as a shell would, and collects what it printed (POSIX).

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace prismonth::test_support {

struct ChildResult {
    int exitCode = -1;  // -1: ended by a signal
    std::string out;
    std::string err;
};

// Environment changes for the child: a value sets the variable, nothing unsets it.
using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

// With its standard streams on pipes; input is all that it reads from standard input.
ChildResult RunChild(const std::vector<std::string>& arguments, const std::string& input = "",
                     const Environment& environment = {});

// With all three standard streams on one new pseudo-terminal, as in an interactive shell; out
// holds everything the terminal showed.
ChildResult RunChildOnTerminal(const std::vector<std::string>& arguments, const Environment& environment = {});

}  // namespace prismonth::test_support
