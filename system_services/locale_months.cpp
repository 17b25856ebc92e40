#include "locale_months.h"

#include <windows.h>

#include <iterator>

namespace prismonth {

std::wstring LocaleMonthName(std::size_t month) {
    // LOCALE_SMONTHNAME1 to LOCALE_SMONTHNAME12 are consecutive; these are the unabbreviated names.
    const LCTYPE type = LOCALE_SMONTHNAME1 + static_cast<LCTYPE>(month);
    wchar_t name[80] = {};
    if (::GetLocaleInfoW(LOCALE_USER_DEFAULT, type, name, static_cast<int>(std::size(name))) <= 0) {
        return {};
    }
    return name;
}

}  // namespace prismonth
