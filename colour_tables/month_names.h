#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "colour_table.h"

namespace prismonth {

// The months in English, January first: the names in palette files and on the command line, which
// must read the same whatever the user's locale.
inline constexpr std::array<std::string_view, kMonthCount> kEnglishMonthNames{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// A month as its English name, its first three letters or its number 1 to 12, in any case: the
// index from 0, January first.
std::optional<std::size_t> ParseMonth(std::string_view text);

}  // namespace prismonth
