#include "month_names.h"

#include <algorithm>

#include "ascii_text.h"

namespace prismonth {

std::optional<std::size_t> ParseMonth(std::string_view text) {
    if (!text.empty() && text.size() <= 2 && std::all_of(text.begin(), text.end(), IsDigit)) {
        std::size_t number = 0;
        for (const char digit : text) number = number * 10 + static_cast<std::size_t>(digit - '0');
        if (number >= 1 && number <= kMonthCount) return number - 1;
        return std::nullopt;
    }
    const std::string month = LowerCase(text);
    for (std::size_t index = 0; index < kEnglishMonthNames.size(); ++index) {
        const std::string name = LowerCase(kEnglishMonthNames[index]);
        if (month == name || month == name.substr(0, 3)) return index;
    }
    return std::nullopt;
}

}  // namespace prismonth
