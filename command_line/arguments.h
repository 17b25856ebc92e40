#pragma once

#include <string>
#include <vector>

#include "program_options.h"

namespace CLI {
class App;
}

namespace prismonth::cli {

// Reads the arguments (the program's name first, in UTF-8) and runs the command they name, or
// prints the help or the version they ask for. A command line this tool cannot take throws a usage
// Failure before any command has run; a command's own failures come through as it throws them.
// module: the module the command names, set just before the command runs, so that a failure that
// nothing foresaw can still name it.
void RunCommandLine(const std::vector<std::string>& arguments, std::string& module);

// The two halves of RunCommandLine, apart so that the command line can be read with other
// callbacks (the fuzzing harness's). SetUpProgram puts the program's options and its four commands
// on program; options and module must outlive it.
void SetUpProgram(CLI::App& program, ProgramOptions& options, std::string& module);
// Reads the arguments into program, which runs the callback of the command they name.
void ParseCommandLine(CLI::App& program, const std::vector<std::string>& arguments);

}  // namespace prismonth::cli
