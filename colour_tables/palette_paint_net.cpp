// Paint.NET palettes (.txt): ';' comments and one AARRGGBB colour in hex per line.

#include <array>
#include <optional>

#include "palette_formats.h"

namespace prismonth::palette {
namespace {

bool IsAllHex(std::string_view text) {
    for (const char c : text) {
        if (HexDigitValue(c) < 0) return false;
    }
    return !text.empty();
}

// What a line holds before any ';' comment.
std::string_view Content(std::string_view line) { return TrimSpaces(line.substr(0, line.find(';'))); }

// AARRGGBB, the alpha byte ignored; RRGGBB as well, which is what most tools mean by a hex colour.
std::optional<ColourValue> ParseEntry(std::string_view text) {
    if ((text.size() != 8 && text.size() != 6) || !IsAllHex(text)) return std::nullopt;
    text.remove_prefix(text.size() - 6);
    std::array<unsigned, 3> components{};
    for (std::size_t i = 0; i < components.size(); ++i) {
        components[i] = static_cast<unsigned>(HexDigitValue(text[2 * i]) * 16 + HexDigitValue(text[2 * i + 1]));
    }
    return ColourOfComponents(components[0], components[1], components[2]);
}

void AppendTable(std::string& out, const MonthColours& colours) {
    for (const ColourValue colour : colours) {
        out.append("FF");
        for (int component = 0; component < 3; ++component) AppendHexByte(out, ComponentOf(colour, component));
        out.append("\r\n");
    }
}

}  // namespace

bool LooksLikePaintNet(std::string_view trimmedLine) {
    return trimmedLine.front() == ';' || IsAllHex(Content(trimmedLine));
}

Entries ReadPaintNet(const std::vector<Line>& lines) {
    Entries entries;
    for (const Line& line : lines) {
        const std::string_view text = Content(line.text);
        if (text.empty()) continue;
        const std::optional<ColourValue> colour = ParseEntry(text);
        if (!colour) {
            entries.refusedLine = line.number;
            entries.refusal = "expected a colour as eight hex digits, AARRGGBB";
            return entries;
        }
        entries.colours.push_back(*colour);
    }
    return entries;
}

std::string WritePaintNet(const ModuleColours& colours, std::string_view moduleName) {
    std::string out;
    out.append("; Paint.NET palette: the month colours of ").append(CleanName(moduleName)).append("\r\n");
    out.append("; 12 text colours, January to December, then 12 context menu colours\r\n");
    AppendTable(out, colours.text);
    AppendTable(out, colours.context);
    return out;
}

}  // namespace prismonth::palette
