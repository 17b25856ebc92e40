#pragma once

// The small text helpers that every reader of colours, palettes and names shares. Only ASCII
// counts as a space, a digit or a letter, whatever the locale, so that a file reads the same
// everywhere.

#include <string>
#include <string_view>

namespace prismonth {

// What a UTF-8 text may start with; readers skip it.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The digits colours are written with: upper case, as the window and the palettes show them.
inline constexpr char kHexDigits[] = "0123456789ABCDEF";

// Two upper-case hex digits for a byte, 0 to 255.
inline void AppendHexByte(std::string& text, unsigned byte) {
    text.push_back(kHexDigits[(byte >> 4) & 0xFu]);
    text.push_back(kHexDigits[byte & 0xFu]);
}

constexpr bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of one hex digit in either case, or -1 for any other character.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr char LowerCaseLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = LowerCaseLetter(c);
    return lower;
}

// The text without the spaces, tabs and line breaks at either end.
constexpr std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

constexpr std::string_view WithoutByteOrderMark(std::string_view text) {
    return text.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark ? text.substr(kUtf8ByteOrderMark.size())
                                                                           : text;
}

}  // namespace prismonth
