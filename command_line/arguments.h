#pragma once

#include <optional>
#include <string>
#include <vector>

#include "options.h"

namespace prismonth::cli {

// The options that the arguments (the program's name first, in UTF-8) ask for; nothing when they
// asked for help or the version, which is then printed. Throws a usage Failure.
std::optional<Options> ParseArguments(const std::vector<std::string>& arguments);

}  // namespace prismonth::cli
