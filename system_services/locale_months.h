#pragma once

#include <array>
#include <string>

#include "colour_tables/colour_table.h"

namespace prismonth {

// The full names of January to December in the user's locale.
std::array<std::wstring, kMonthCount> LocaleMonthNames();

}  // namespace prismonth
