#include "colour_text.h"

#include <array>
#include <cstddef>

#include "ascii_text.h"

namespace prismonth {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (LowerCaseLetter(text[i]) != prefix[i]) return false;
    }
    return true;
}

// Six hex digits as RRGGBB, or three as RGB with each digit doubled.
std::optional<ColourValue> ParseHex(std::string_view digits) {
    if (digits.size() != 6 && digits.size() != 3) return std::nullopt;
    std::array<int, 6> values{};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        values[i] = HexDigitValue(digits[i]);
        if (values[i] < 0) return std::nullopt;
    }
    if (digits.size() == 3) {
        return ColourOfComponents(static_cast<unsigned>(values[0] * 17), static_cast<unsigned>(values[1] * 17),
                                  static_cast<unsigned>(values[2] * 17));
    }
    return ColourOfComponents(static_cast<unsigned>(values[0] * 16 + values[1]),
                              static_cast<unsigned>(values[2] * 16 + values[3]),
                              static_cast<unsigned>(values[4] * 16 + values[5]));
}

// Reads the text one piece at a time: decimal components and the separators between them.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    void SkipSpaces() {
        while (!text_.empty() && IsSpace(text_.front())) text_.remove_prefix(1);
    }
    bool Take(char c) {
        if (text_.empty() || text_.front() != c) return false;
        text_.remove_prefix(1);
        return true;
    }
    // A whole number 0 to 255 in at most three digits.
    std::optional<unsigned> Component() {
        unsigned value = 0;
        std::size_t digits = 0;
        while (!text_.empty() && IsDigit(text_.front())) {
            if (++digits > 3) return std::nullopt;
            value = value * 10 + static_cast<unsigned>(text_.front() - '0');
            text_.remove_prefix(1);
        }
        if (digits == 0 || value > 255) return std::nullopt;
        return value;
    }
    bool AtEnd() const { return text_.empty(); }

private:
    std::string_view text_;
};

// "r g b", "r,g,b" or "r, g, b": three components, each pair apart by a comma or by spaces.
std::optional<ColourValue> ParseDecimals(Scanner& scanner, bool commasOnly) {
    std::array<unsigned, 3> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            scanner.SkipSpaces();
            const bool comma = scanner.Take(',');
            if (commasOnly && !comma) return std::nullopt;
        }
        scanner.SkipSpaces();
        const std::optional<unsigned> value = scanner.Component();
        if (!value) return std::nullopt;
        values[i] = *value;
    }
    return ColourOfComponents(values[0], values[1], values[2]);
}

std::optional<ColourValue> ParseFunctional(std::string_view text) {
    Scanner scanner(text.substr(3));  // after "rgb"
    scanner.SkipSpaces();
    if (!scanner.Take('(')) return std::nullopt;
    const std::optional<ColourValue> colour = ParseDecimals(scanner, true);
    scanner.SkipSpaces();
    if (!colour || !scanner.Take(')')) return std::nullopt;
    scanner.SkipSpaces();
    return scanner.AtEnd() ? colour : std::nullopt;
}

}  // namespace

std::string FormatColourHex(ColourValue colour) {
    std::string text = "#";
    for (int index = 0; index < 3; ++index) AppendHexByte(text, ComponentOf(colour, index));
    return text;
}

std::string DescribeColour(ColourValue colour) {
    return FormatColourHex(colour) + " (" + std::to_string(ComponentOf(colour, 0)) + ", " +
           std::to_string(ComponentOf(colour, 1)) + ", " + std::to_string(ComponentOf(colour, 2)) + ")";
}

std::optional<ColourValue> ParseColourText(std::string_view text) {
    text = TrimSpaces(text);
    if (text.empty()) return std::nullopt;
    if (text.front() == '#') return ParseHex(text.substr(1));
    if (StartsWithNoCase(text, "rgb")) return ParseFunctional(text);
    if (text.size() == 6) {
        // Six digits with no separator are hex: "123456" is no list of three components.
        if (const std::optional<ColourValue> colour = ParseHex(text)) return colour;
    }
    Scanner scanner(text);
    const std::optional<ColourValue> colour = ParseDecimals(scanner, false);
    return colour && scanner.AtEnd() ? colour : std::nullopt;
}

}  // namespace prismonth
