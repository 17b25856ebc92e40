#pragma once

#include <string>
#include <vector>

#include "failure.h"

namespace prismonth::cli {

// The whole program: the arguments in UTF-8, the program's name first. Every failure is reported
// on standard error here; none escapes.
Result Run(const std::vector<std::string>& arguments);

}  // namespace prismonth::cli
