#pragma once

#include <string>
#include <vector>

namespace prismonth::cli {

// The whole program: the arguments in UTF-8, the program's name first; the exit code back.
int Run(const std::vector<std::string>& arguments);

}  // namespace prismonth::cli
