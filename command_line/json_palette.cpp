#include "json_palette.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

#include "colour_tables/colour_text.h"
#include "colour_tables/month_names.h"
#include "slot_names.h"
#include "text_case.h"

namespace prismonth::cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

nlohmann::ordered_json TableAsJson(const MonthColours& colours) {
    nlohmann::ordered_json table = nlohmann::ordered_json::object();
    for (std::size_t month = 0; month < kMonthCount; ++month) {
        table[LowerCase(kEnglishMonthNames[month])] = FormatColourHex(colours[month]);
    }
    return table;
}

PaletteReadResult Refuse(std::string refusal, std::size_t line = 0) {
    PaletteReadResult result;
    result.refusal = std::move(refusal);
    result.line = line;
    return result;
}

// The months of one table; the refusal's text when a key or a colour is wrong.
std::optional<std::string> ReadTable(const nlohmann::json& table, const std::string& name, MonthColours& colours) {
    std::array<bool, kMonthCount> given{};
    for (const auto& [key, value] : table.items()) {
        const std::string where = name + "." + key;
        const std::optional<std::size_t> month = ParseMonth(key);
        if (!month) return where + ": no such month";
        if (given[*month]) return where + ": " + LowerCase(kEnglishMonthNames[*month]) + " is given twice";
        const std::optional<ColourValue> colour =
            value.is_string() ? ParseColourText(value.get<std::string>()) : std::nullopt;
        if (!colour) return where + ": expected a colour such as \"#1E90FF\"";
        given[*month] = true;
        colours[*month] = *colour;
    }
    return std::nullopt;  // twelve distinct months: the count was checked before
}

std::size_t LineOfByte(std::string_view text, std::size_t byte) {
    const std::string_view before = text.substr(0, std::min(byte, text.size()));
    return 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
}

}  // namespace

std::string WriteJsonPalette(const ModuleColours& colours, const std::string& fileName, int build) {
    nlohmann::ordered_json palette;
    palette["file"] = fileName;
    palette["build"] = build;
    palette["text"] = TableAsJson(colours.text);
    palette["context"] = TableAsJson(colours.context);
    // A file name that is not valid UTF-8 gets U+FFFD in its place rather than stopping the export.
    return palette.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

bool LooksLikeJson(std::string_view text) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && text[first] == '{';
}

PaletteReadResult ReadJsonPalette(std::string_view text) {
    if (text.size() > kPaletteMaxBytes) return RefuseLongPalette();
    nlohmann::json palette;
    try {
        palette = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ...": the part after the tag.
        const std::string what = error.what();
        const std::size_t tagEnd = what.find("] ");
        return Refuse("not valid JSON: " + (tagEnd == std::string::npos ? what : what.substr(tagEnd + 2)),
                      LineOfByte(text, error.byte == 0 ? 0 : error.byte - 1));
    }
    const auto isTable = [&](const char* key) { return palette.contains(key) && palette[key].is_object(); };
    if (!palette.is_object() || !isTable("text") || !isTable("context")) {
        return Refuse("expected a JSON object with \"text\" and \"context\", each an object of months and colours");
    }
    const std::size_t count = palette["text"].size() + palette["context"].size();
    if (count != kPaletteColourCount) return RefuseColourCount(count);

    ModuleColours colours;
    for (const auto& [name, table] : {std::pair{"text", &colours.text}, std::pair{"context", &colours.context}}) {
        if (const std::optional<std::string> refusal = ReadTable(palette[name], name, *table)) {
            return Refuse(*refusal);
        }
    }
    PaletteReadResult result;
    result.colours = colours;
    return result;
}

}  // namespace prismonth::cli
