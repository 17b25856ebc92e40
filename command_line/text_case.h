#pragma once

#include <string>
#include <string_view>

namespace prismonth::cli {

// ASCII letters in lower case, the rest as it is: names and extensions compare so whatever the
// locale.
inline std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

}  // namespace prismonth::cli
