#include <algorithm>
#include <memory>
#include <string>

#include "colour_tables/ascii_text.h"
#include "colour_tables/palette.h"
#include "colour_tables/palette_json.h"
#include "command_arguments.h"
#include "commands.h"
#include "console.h"
#include "failure.h"
#include "module_access.h"
#include "paths.h"
#include "same_file.h"
#include "slot_names.h"
#include "module_files/text_file.h"

namespace prismonth::cli {
namespace {

// --format's names, which are the extensions of the palette files too.
Choices<PaletteFormat> FormatChoices() {
    Choices<PaletteFormat> choices;
    for (const PaletteFileType& type : kPaletteFileTypes) choices.emplace_back(type.extension, type.format);
    return choices;
}

struct ExportOptions {
    std::string module;
    std::string output;  // "" or "-" for standard output
    PaletteFormat format = PaletteFormat::Gimp;
    bool formatGiven = false;  // else the format comes from the output's name
};

bool ToStandardOutput(const ExportOptions& options) { return options.output.empty() || options.output == "-"; }

// ".gpl, .txt or .json"
std::string KnownExtensions() {
    std::string known;
    for (std::size_t i = 0; i < kPaletteFileTypes.size(); ++i) {
        known += (i == 0 ? "" : i + 1 == kPaletteFileTypes.size() ? " or " : ", ");
        known += "." + std::string(kPaletteFileTypes[i].extension);
    }
    return known;
}

// --format, else the output's extension; standard output gets gpl. A file whose extension names
// no format is refused rather than given one it may not be read as.
PaletteFormat ChosenFormat(const ExportOptions& options) {
    if (options.formatGiven) return options.format;
    if (ToStandardOutput(options)) return PaletteFormat::Gimp;
    const std::string name = FileNameOf(options.output);
    const std::size_t dot = name.find_last_of('.');
    const std::string extension = dot == std::string::npos ? "" : LowerCase(name.substr(dot + 1));
    const auto named = std::find_if(kPaletteFileTypes.begin(), kPaletteFileTypes.end(),
                                    [&](const PaletteFileType& type) { return type.extension == extension; });
    if (named == kPaletteFileTypes.end()) {
        throw UsageFailure(options.output,
                           "names no palette format; give it the extension " + KnownExtensions() + ", or use --format");
    }
    return named->format;
}

// The palette holds the colours as shown; what was stored out of range is said beside it.
void WarnOfOutOfRange(const ExportOptions& options, const ModuleContents& module) {
    std::string warnings;
    for (const ColourSlot slot : OutOfRangeSlots(module.stored)) {
        warnings += "prismonth-cli: " + options.module +
                    ": out of range, exported as shown: " + DescribeOutOfRange(module, slot) + "\n";
    }
    if (!warnings.empty()) WriteError(warnings);
}

void RunExport(const ExportOptions& options) {
    if (!ToStandardOutput(options) && IsSameFile(ToNativePath(options.output), ToNativePath(options.module))) {
        throw DataFailure(options.output, "is the module itself; the palette would overwrite it");
    }
    const PaletteFormat format = ChosenFormat(options);  // a usage error, before the module is read
    const ModuleContents module = LoadKnownModule(options.module);
    const std::string text = WriteAnyPalette(format, module.colours, FileNameOf(options.module), module.build);
    WarnOfOutOfRange(options, module);

    if (ToStandardOutput(options)) {
        WriteOutput(text);
        return;
    }
    try {
        WriteTextFile(ToNativePath(options.output), text);
    } catch (const FileError& error) {
        throw DataFailure(options.output, error.Description());
    }
}

}  // namespace

void SetUpExportCommand(CLI::App& program) {
    auto options = std::make_shared<ExportOptions>();
    CLI::App* command = program.add_subcommand("export", "Write the 24 colours as a palette");
    AddModuleArgument(*command, options->module);
    command->add_option("-o,--output", options->output, "The palette file; standard output without it, or -")
        ->option_text("FILE");
    const CLI::Option* format = AddChoiceOption(*command, "--format", options->format, FormatChoices(),
                                                "The palette's format, in any case; else the output's extension "
                                                "names it, and standard output gets gpl");
    command->footer(R"footer(A colour stored out of range is exported as it is shown, and said so on standard error.

Examples:
  prismonth-cli export vshmain.prx -o theme.gpl
  prismonth-cli export vshmain.prx --format json | jq -r .text.january)footer");
    command->callback([options, format] {
        options->formatGiven = format->count() > 0;
        RunExport(*options);
    });
}

}  // namespace prismonth::cli
