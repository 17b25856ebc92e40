#include "palette.h"

#include "palette_formats.h"

namespace prismonth {
namespace {

PaletteReadResult Refuse(std::string_view refusal, std::size_t line = 0) {
    PaletteReadResult result;
    if (line != 0) result.refusal.append("line ").append(palette::Decimal(line)).append(": ");
    result.refusal.append(refusal);
    result.line = line;
    return result;
}

PaletteReadResult Take(const std::vector<ColourValue>& entries) {
    if (entries.size() != kPaletteColourCount) {
        return RefuseColourCount(entries.size());
    }
    PaletteReadResult result;
    result.colours.emplace();
    for (std::size_t index = 0; index < entries.size(); ++index) {
        ColourAt(*result.colours, ListedSlot(index)) = entries[index];
    }
    return result;
}

}  // namespace

std::string WritePalette(PaletteFormat format, const ModuleColours& colours, std::string_view moduleName) {
    switch (format) {
    case PaletteFormat::Gimp: return palette::WriteGimp(colours, moduleName);
    case PaletteFormat::PaintNet: return palette::WritePaintNet(colours, moduleName);
    case PaletteFormat::Json: break;
    }
    return {};
}

PaletteReadResult ReadPalette(std::string_view text) {
    if (text.size() > kPaletteMaxBytes) {
        return RefuseLongPalette();
    }
    const std::vector<palette::Line> lines = palette::SplitLines(text);
    // The format shows in the first line that holds anything but a GIMP comment.
    for (auto line = lines.begin(); line != lines.end(); ++line) {
        const std::string_view first = TrimSpaces(line->text);
        if (first.empty() || first.front() == '#') continue;
        palette::Entries entries;
        if (palette::IsGimpHeader(first)) {
            entries = palette::ReadGimp(lines);
        } else if (palette::LooksLikePaintNet(first)) {
            // From this line on: the '#' lines before it are no Paint.NET lines, but they were
            // passed over in telling the format, and are so here too.
            entries = palette::ReadPaintNet({line, lines.end()});
        } else {
            return Refuse(
                "not a palette: neither a GIMP palette (\"GIMP Palette\" first) nor a Paint.NET "
                "palette (AARRGGBB lines)");
        }
        if (entries.refusedLine != 0) {
            return Refuse(entries.refusal, entries.refusedLine);
        }
        return Take(entries.colours);
    }
    return Take({});
}

PaletteReadResult RefuseColourCount(std::size_t count) {
    std::string refusal = "the palette holds ";
    refusal.append(palette::Decimal(count)).append(count == 1 ? " colour, not " : " colours, not ");
    return Refuse(refusal.append(palette::Decimal(kPaletteColourCount)));
}

PaletteReadResult RefuseLongPalette() {
    std::string refusal = "not a palette: longer than ";
    return Refuse(refusal.append(palette::Decimal(kPaletteMaxBytes / 1024)).append(" KiB"));
}

}  // namespace prismonth
