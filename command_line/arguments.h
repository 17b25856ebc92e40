#pragma once

#include <string>
#include <vector>

namespace prismonth::cli {

// Reads the arguments (the program's name first, in UTF-8) and runs the command they name, or
// prints the help or the version they ask for. A command line this tool cannot take throws a usage
// Failure before any command has run; a command's own failures come through as it throws them.
// module: the module the command names, set just before the command runs, so that a failure that
// nothing foresaw can still name it.
void RunCommandLine(const std::vector<std::string>& arguments, std::string& module);

}  // namespace prismonth::cli
