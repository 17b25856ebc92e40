// The colour text parser on any text. A short text is taken exactly when a regular expression of
// the forms the tool documents matches it, and as the same colour; whatever is taken reads the
// same again written as #RRGGBB, and in each of the other forms.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <regex>
#include <string>

#include "colour_tables/colour_text.h"
#include "fuzz_support.h"

namespace {

using prismonth::ColourValue;
using prismonth::fuzz::Require;

// The forms, white space around them allowed: #RRGGBB, #RGB, RRGGBB, rgb(r, g, b) (any case, any
// spaces), and three numbers apart by spaces or by a comma with any spaces. Numbers are one to
// three digits; that they are at most 255 is checked after the match.
const std::regex& Forms() {
    static const std::regex forms(
        R"(^[ \t\r\n\f\v]*(?:)"
        R"(#([0-9A-Fa-f]{6})|#([0-9A-Fa-f]{3})|([0-9A-Fa-f]{6})|)"
        R"([Rr][Gg][Bb][ \t\r\n\f\v]*\([ \t\r\n\f\v]*([0-9]{1,3})[ \t\r\n\f\v]*,[ \t\r\n\f\v]*([0-9]{1,3}))"
        R"([ \t\r\n\f\v]*,[ \t\r\n\f\v]*([0-9]{1,3})[ \t\r\n\f\v]*\)|)"
        R"(([0-9]{1,3})(?:[ \t\r\n\f\v]+|[ \t\r\n\f\v]*,[ \t\r\n\f\v]*)([0-9]{1,3}))"
        R"((?:[ \t\r\n\f\v]+|[ \t\r\n\f\v]*,[ \t\r\n\f\v]*)([0-9]{1,3}))"
        R"()[ \t\r\n\f\v]*$)");
    return forms;
}

ColourValue Rgb(unsigned red, unsigned green, unsigned blue) { return red | (green << 8) | (blue << 16); }

std::optional<ColourValue> FromDecimals(const std::string& red, const std::string& green, const std::string& blue) {
    const unsigned r = static_cast<unsigned>(std::stoul(red));
    const unsigned g = static_cast<unsigned>(std::stoul(green));
    const unsigned b = static_cast<unsigned>(std::stoul(blue));
    if (r > 255 || g > 255 || b > 255) return std::nullopt;
    return Rgb(r, g, b);
}

ColourValue FromHex(const std::string& digits) {
    const unsigned long value = std::stoul(digits, nullptr, 16);
    if (digits.size() == 3) {
        return Rgb(((value >> 8) & 0xFu) * 17, ((value >> 4) & 0xFu) * 17, (value & 0xFu) * 17);
    }
    return Rgb((value >> 16) & 0xFFu, (value >> 8) & 0xFFu, value & 0xFFu);
}

// What the forms make of text; nothing when they do not match it.
std::optional<ColourValue> Reference(const std::string& text) {
    std::smatch match;
    if (!std::regex_match(text, match, Forms())) return std::nullopt;
    if (match[1].matched) return FromHex(match[1]);
    if (match[2].matched) return FromHex(match[2]);
    if (match[3].matched) return FromHex(match[3]);
    if (match[4].matched) return FromDecimals(match[4], match[5], match[6]);
    return FromDecimals(match[7], match[8], match[9]);
}

std::string Hex(ColourValue colour, const char* digits) {
    std::string text;
    for (int shift = 0; shift < 24; shift += 8) {
        text.push_back(digits[(colour >> (shift + 4)) & 0xFu]);
        text.push_back(digits[(colour >> shift) & 0xFu]);
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(prismonth::fuzz::TextOf(data, size));
    const std::optional<ColourValue> colour = prismonth::ParseColourText(text);

    // The library's regular expressions recurse on the text's length: only short ones are matched.
    if (text.size() <= 64) {
        Require(colour == Reference(text), "a colour text is taken exactly as the documented forms take it", text);
    }
    if (!colour) return 0;
    Require(*colour <= 0xFFFFFFu, "a colour is 24-bit");

    const std::string hex = prismonth::FormatColourHex(*colour);
    Require(hex == "#" + Hex(*colour, "0123456789ABCDEF"), "#RRGGBB in upper-case hex, red first", hex);
    const unsigned red = *colour & 0xFFu;
    const unsigned green = (*colour >> 8) & 0xFFu;
    const unsigned blue = (*colour >> 16) & 0xFFu;
    const std::string decimals[] = {std::to_string(red), std::to_string(green), std::to_string(blue)};
    const std::string forms[] = {
        hex,
        Hex(*colour, "0123456789abcdef"),
        " #" + Hex(*colour, "0123456789abcdef") + "\r\n",
        "rgb(" + decimals[0] + ", " + decimals[1] + ", " + decimals[2] + ")",
        decimals[0] + " " + decimals[1] + " " + decimals[2],
        decimals[0] + "," + decimals[1] + "," + decimals[2],
    };
    for (const std::string& form : forms) {
        Require(prismonth::ParseColourText(form) == colour, "a colour that was taken reads the same in every form",
                form);
    }
    Require(
        prismonth::DescribeColour(*colour) == hex + " (" + decimals[0] + ", " + decimals[1] + ", " + decimals[2] + ")",
        "a colour is described by its hex code and its numbers");
    return 0;
}
