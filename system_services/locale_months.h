#pragma once

#include <array>
#include <string>

namespace prismonth {

// The full names of January to December in the user's locale.
std::array<std::wstring, 12> LocaleMonthNames();

}  // namespace prismonth
