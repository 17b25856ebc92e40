// GIMP palettes (.gpl), which GIMP, Inkscape, Krita, Aseprite and MyPaint share. Written in the
// strictest form any of them reads; read as leniently as any of them writes.

#include <array>
#include <optional>

#include "month_names.h"
#include "palette_formats.h"

namespace prismonth::palette {
namespace {

constexpr std::string_view kHeader = "GIMP Palette";
constexpr std::string_view kBadEntry = "expected three numbers from 0 to 255";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A number 0 to 255 at the start of text, which it leaves after the number.
std::optional<unsigned> TakeComponent(std::string_view& text) {
    unsigned value = 0;
    std::size_t digits = 0;
    while (digits < text.size() && IsDigit(text[digits])) {
        value = value * 10 + static_cast<unsigned>(text[digits] - '0');
        if (value > 255) return std::nullopt;
        ++digits;
    }
    if (digits == 0) return std::nullopt;
    text.remove_prefix(digits);
    return value;
}

// "R G B", apart by spaces or tabs, then the name (any text, or none) after more white space.
std::optional<ColourValue> ParseEntry(std::string_view text) {
    std::array<unsigned, 3> components{};
    for (unsigned& component : components) {
        while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
        const std::optional<unsigned> value = TakeComponent(text);
        if (!value) return std::nullopt;
        component = *value;
    }
    if (!text.empty() && !IsBlank(text.front())) return std::nullopt;
    return ColourOfComponents(components[0], components[1], components[2]);
}

// "Name: ...", "Columns: ..." and any header line a newer GIMP may add.
bool IsHeaderLine(std::string_view text) { return IsLetter(text.front()) && text.find(':') != std::string_view::npos; }

void AppendPadded(std::string& out, unsigned value) {
    // printf's "%3d", as GIMP writes the numbers.
    const std::string digits = Decimal(value);
    out.append(3 - digits.size(), ' ').append(digits);
}

void AppendTable(std::string& out, const MonthColours& colours, std::string_view column) {
    for (std::size_t month = 0; month < kMonthCount; ++month) {
        for (int component = 0; component < 3; ++component) {
            if (component > 0) out.push_back(' ');
            AppendPadded(out, ComponentOf(colours[month], component));
        }
        // One word per name: Aseprite keeps only a name's first word.
        out.append("\t").append(kEnglishMonthNames[month]).append("-").append(column).append("\n");
    }
}

}  // namespace

bool IsGimpHeader(std::string_view trimmedLine) { return trimmedLine == kHeader; }

Entries ReadGimp(const std::vector<Line>& lines) {
    Entries entries;
    bool headerSeen = false;
    for (const Line& line : lines) {
        const std::string_view text = TrimSpaces(line.text);
        if (text.empty() || text.front() == '#') continue;
        if (!headerSeen) {
            headerSeen = true;  // the first line that holds anything: "GIMP Palette"
            continue;
        }
        if (entries.colours.empty() && IsHeaderLine(text)) continue;
        const std::optional<ColourValue> colour = ParseEntry(text);
        if (!colour) {
            entries.refusedLine = line.number;
            entries.refusal = kBadEntry;
            return entries;
        }
        entries.colours.push_back(*colour);
    }
    return entries;
}

std::string WriteGimp(const ModuleColours& colours, std::string_view moduleName) {
    std::string out;
    out.append(kHeader).append("\n");
    out.append("Name: ").append(CleanName(moduleName)).append("\n");
    out.append("Columns: 12\n");
    out.append("#\n");
    AppendTable(out, colours.text, "text");
    AppendTable(out, colours.context, "menu");
    return out;
}

}  // namespace prismonth::palette
