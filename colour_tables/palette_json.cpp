#include "palette_json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <vector>

#include "ascii_text.h"
#include "colour_text.h"
#include "month_names.h"

namespace prismonth {
namespace {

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

// The months of one table, each given once (DuplicateKeys saw to that); the refusal's text when
// a key or a colour is wrong.
std::optional<std::string> ReadTable(const nlohmann::json& table, const std::string& name, MonthColours& colours) {
    for (const auto& [key, value] : table.items()) {
        const std::string where = name + "." + key;
        const std::optional<std::size_t> month = ParseMonth(key);
        if (!month) return where + ": no such month";
        const std::optional<ColourValue> colour =
            value.is_string() ? ParseColourText(value.get<std::string>()) : std::nullopt;
        if (!colour) return where + ": expected a colour such as \"#1E90FF\"";
        colours[*month] = *colour;
    }
    return std::nullopt;  // twelve distinct months: the count was checked before
}

std::size_t LineOfByte(std::string_view text, std::size_t byte) {
    const std::string_view before = text.substr(0, std::min(byte, text.size()));
    return 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
}

// "[json.exception.parse_error.101] parse error at line 3, column 5: ...": the part after the tag.
std::string WithoutTag(const std::string& what) {
    const std::size_t tagEnd = what.find("] ");
    return tagEnd == std::string::npos ? what : what.substr(tagEnd + 2);
}

// The first error of a parse, as the library reports it without throwing: a parse that throws
// cannot be caught where C++ exceptions are off, as in the page's WebAssembly build.
class FirstError : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit FirstError(std::string_view text) : text_(text) {}

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t byte, const std::string& /*token*/, const nlohmann::json::exception& error) override {
        // A syntax error has a place; a number too large for a double ("1e309") has none.
        refusal = Refuse("not valid JSON: " + WithoutTag(error.what()));
        if (dynamic_cast<const nlohmann::json::parse_error*>(&error) != nullptr) {
            refusal.line = LineOfByte(text_, byte == 0 ? 0 : byte - 1);
        }
        return false;
    }

    PaletteReadResult refusal;

private:
    std::string_view text_;
};

// Watches the parse, in the order of the file, for a key given twice in one object, where the
// library would let the last one win, and for a month given twice in one table, however spelt:
// the refusal of the first such key, named by its path ("text.january").
class DuplicateKeys {
public:
    bool operator()(int /*depth*/, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
        case Event::object_start: objects_.push_back({objects_.empty() ? "" : lastKey_, {}, {}}); break;
        case Event::object_end:
            if (!objects_.empty()) objects_.pop_back();
            break;
        case Event::key:
            lastKey_ = parsed.get<std::string>();
            if (!objects_.empty()) Check(lastKey_);
            break;
        default: break;
        }
        return true;
    }

    std::string first;          // empty while nothing was given twice
    std::size_t tableKeys = 0;  // the keys of "text" and "context" as written, twice given ones too

private:
    struct Object {
        std::string key;  // the key it is the value of; empty for the top
        std::set<std::string> keys;
        std::array<bool, kMonthCount> months;
    };

    void Check(const std::string& key) {
        Object& object = objects_.back();
        const bool inTable =
            objects_.size() == 2 && std::any_of(kColourColumns.begin(), kColourColumns.end(),
                                                [&](ColourColumn c) { return object.key == ColumnKey(c); });
        if (inTable) ++tableKeys;
        if (!first.empty()) return;
        const std::optional<std::size_t> month = inTable ? ParseMonth(key) : std::nullopt;
        if (month) {
            if (object.months[*month])
                first = Path(key) + ": " + LowerCase(kEnglishMonthNames[*month]) + " is given twice";
            object.months[*month] = true;
        } else if (!object.keys.insert(key).second) {
            first = Path(key) + ": given twice";
        }
    }

    // Put together only for a refusal, so that deep nesting costs no more than its keys.
    std::string Path(const std::string& key) const {
        std::string path;
        for (std::size_t i = 1; i < objects_.size(); ++i) path += objects_[i].key + ".";
        return path + key;
    }

    std::vector<Object> objects_;
    std::string lastKey_;
};

}  // namespace

std::string WriteJsonPalette(const ModuleColours& colours, const std::string& fileName, ModuleBuild build) {
    nlohmann::ordered_json palette;
    palette["file"] = fileName;
    palette["build"] = BuildNumber(build);
    for (const ColourColumn column : kColourColumns) {
        palette[std::string(ColumnKey(column))] = TableAsJson(ColumnOf(colours, column));
    }
    // A file name that is not valid UTF-8 gets U+FFFD in its place rather than stopping the export.
    return palette.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

bool LooksLikeJson(std::string_view text) {
    text = WithoutByteOrderMark(text);
    // JSON's own white space, which is narrower than IsSpace: no form feed or vertical tab.
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // An array is no palette of any format, but only JSON starts so: its refusal is JSON's.
    return first != std::string_view::npos && (text[first] == '{' || text[first] == '[');
}

PaletteReadResult ReadJsonPalette(std::string_view text) {
    if (text.size() > kPaletteMaxBytes) return RefuseLongPalette();
    DuplicateKeys duplicates;
    nlohmann::json palette = nlohmann::json::parse(text, std::ref(duplicates), /*allow_exceptions=*/false);
    if (palette.is_discarded()) {
        // Parsed once more for the error's text and place.
        FirstError error(text);
        nlohmann::json::sax_parse(text, &error);
        return error.refusal;
    }
    const auto isTable = [&](ColourColumn column) {
        const std::string key(ColumnKey(column));
        return palette.contains(key) && palette[key].is_object();
    };
    if (!palette.is_object() || !std::all_of(kColourColumns.begin(), kColourColumns.end(), isTable)) {
        return Refuse("expected a JSON object with \"text\" and \"context\", each an object of months and colours");
    }
    // A key given twice is named whatever the count, which counts the keys as written.
    if (!duplicates.first.empty()) return Refuse(duplicates.first);
    if (duplicates.tableKeys != kPaletteColourCount) return RefuseColourCount(duplicates.tableKeys);

    ModuleColours colours;
    for (const ColourColumn column : kColourColumns) {
        const std::string key(ColumnKey(column));
        if (const std::optional<std::string> refusal = ReadTable(palette[key], key, ColumnOf(colours, column))) {
            return Refuse(*refusal);
        }
    }
    PaletteReadResult result;
    result.colours = colours;
    return result;
}

std::string WriteAnyPalette(PaletteFormat format, const ModuleColours& colours, const std::string& fileName,
                            ModuleBuild build) {
    return format == PaletteFormat::Json ? WriteJsonPalette(colours, fileName, build)
                                         : WritePalette(format, colours, fileName);
}

PaletteReadResult ReadAnyPalette(std::string_view text) {
    return LooksLikeJson(text) ? ReadJsonPalette(text) : ReadPalette(text);
}

}  // namespace prismonth
