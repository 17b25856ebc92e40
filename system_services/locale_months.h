#pragma once

#include <cstddef>
#include <string>

namespace prismonth {

// The full name of month 0 (January) to 11 (December) in the user's locale, or nothing when the
// system has none.
std::wstring LocaleMonthName(std::size_t month);

}  // namespace prismonth
