#include "month_names.h"

#include "ascii_text.h"

namespace prismonth {

std::optional<std::size_t> ParseMonth(std::string_view text) {
    if (!text.empty() && text.size() <= 2 && text.find_first_not_of("0123456789") == std::string_view::npos) {
        const std::size_t number = text.size() == 1 ? static_cast<std::size_t>(text[0] - '0')
                                                    : static_cast<std::size_t>((text[0] - '0') * 10 + (text[1] - '0'));
        if (number >= 1 && number <= 12) return number - 1;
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
