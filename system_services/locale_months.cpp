#include "locale_months.h"

#include <windows.h>

namespace prismonth {

std::array<std::wstring, kMonthCount> LocaleMonthNames() {
    std::array<std::wstring, kMonthCount> names;
    for (std::size_t month = 0; month < names.size(); ++month) {
        // LOCALE_SMONTHNAME1 to LOCALE_SMONTHNAME12 are consecutive; these are the unabbreviated names.
        const LCTYPE type = LOCALE_SMONTHNAME1 + static_cast<LCTYPE>(month);
        wchar_t name[80] = {};
        if (::GetLocaleInfoW(LOCALE_USER_DEFAULT, type, name, static_cast<int>(std::size(name))) > 0) {
            names[month] = name;
        }
    }
    return names;
}

}  // namespace prismonth
