#pragma once

// The four commands. Each setup function adds its command to the program, with the command's
// options bound to a struct of its own and a callback that runs the command once the whole command
// line has been read and found good. A command prints to standard output; every failure throws
// Failure (or FileError for standard output itself).

#include <CLI/CLI.hpp>

#include "program_options.h"

namespace prismonth::cli {

void SetUpShowCommand(CLI::App& program, const ProgramOptions& programOptions);
void SetUpExportCommand(CLI::App& program);
void SetUpImportCommand(CLI::App& program);
void SetUpSetCommand(CLI::App& program);

}  // namespace prismonth::cli
