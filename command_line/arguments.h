#pragma once

#include <optional>
#include <string>
#include <vector>

#include "failure.h"
#include "options.h"

namespace prismonth::cli {

struct ParsedArguments {
    std::optional<Options> options;  // nothing: the program ends with exitCode
    ExitCode exitCode = kSuccess;
};

// The options that the arguments (the program's name first, in UTF-8) ask for. Help, the version
// and any usage error are printed here, and leave nothing more to do.
ParsedArguments ParseArguments(const std::vector<std::string>& arguments);

}  // namespace prismonth::cli
