#pragma once

#include <functional>
#include <string>
#include <vector>

#include "failure.h"

namespace prismonth::cli {

// The whole program: the arguments in UTF-8, the program's name first. Every failure is reported
// on standard error here; none escapes.
Result Run(const std::vector<std::string>& arguments);

// What Run does around the command line: runs it, and turns whatever it throws into a message on
// standard error, "prismonth-cli: [SUBJECT: ]MESSAGE", and the result it stands for. The command
// line sets subject to the module it names once its command runs. Apart from Run so that a test
// can throw what no command line is meant to.
Result RunReportingFailures(const std::function<void(std::string& subject)>& commandLine);

}  // namespace prismonth::cli
