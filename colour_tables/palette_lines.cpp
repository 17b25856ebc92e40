#include "palette_formats.h"

#include <cstdint>

#include "ascii_text.h"

namespace prismonth::palette {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

unsigned char Byte(std::string_view text, std::size_t index) { return static_cast<unsigned char>(text[index]); }

// The length of the well-formed UTF-8 sequence at the start of text, or 0 (overlong forms,
// surrogates and values past U+10FFFF are not well formed).
std::size_t SequenceLength(std::string_view text) {
    const unsigned char lead = Byte(text, 0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t lowest = 0;
    std::uint32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, lowest = 0x80, value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, lowest = 0x800, value = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, lowest = 0x10000, value = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((Byte(text, i) & 0xC0u) != 0x80u) return 0;
        value = (value << 6) | (Byte(text, i) & 0x3Fu);
    }
    if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::vector<Line> SplitLines(std::string_view text) {
    text = WithoutByteOrderMark(text);
    std::vector<Line> lines;
    std::size_t number = 1;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back({number++, line});
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

std::string Decimal(std::size_t value) {
    char digits[24];
    std::size_t start = sizeof digits;
    do {
        digits[--start] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return std::string(digits + start, sizeof digits - start);
}

std::string CleanName(std::string_view name) {
    std::string clean;
    while (!name.empty()) {
        const std::size_t length = SequenceLength(name);
        if (length == 0) {
            clean.append(kReplacement);
            name.remove_prefix(1);
            continue;
        }
        const unsigned char c = Byte(name, 0);
        // A line break in a file name would end the line early; ':' would cut the name short.
        if (length > 1 || (c >= 0x20 && c != 0x7F && c != ':')) {
            clean.append(name.substr(0, length));
        }
        name.remove_prefix(length);
    }
    return clean;
}

}  // namespace prismonth::palette
