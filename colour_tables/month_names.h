#pragma once

#include <array>
#include <string_view>

#include "colour_table.h"

namespace prismonth {

// The months in English, January first: the names in palette files and on the command line, which
// must read the same whatever the user's locale.
inline constexpr std::array<std::string_view, kMonthCount> kEnglishMonthNames{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

}  // namespace prismonth
