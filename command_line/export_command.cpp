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

// --format, else the output's extension, else gpl.
PaletteFormat ChosenFormat(const ExportOptions& options) {
    if (options.formatGiven) return options.format;
    const std::string name = FileNameOf(options.output);
    const std::size_t dot = name.find_last_of('.');
    const std::string extension = dot == std::string::npos ? "" : LowerCase(name.substr(dot + 1));
    const auto named = std::find_if(kPaletteFileTypes.begin(), kPaletteFileTypes.end(),
                                    [&](const PaletteFileType& type) { return type.extension == extension; });
    return named == kPaletteFileTypes.end() ? PaletteFormat::Gimp : named->format;
}

void RunExport(const ExportOptions& options) {
    const ModuleContents module = LoadKnownModule(options.module);
    const std::string text =
        WriteAnyPalette(ChosenFormat(options), module.colours, FileNameOf(options.module), module.build);

    if (options.output.empty() || options.output == "-") {
        WriteOutput(text);
        return;
    }
    const NativePath output = ToNativePath(options.output);
    if (IsSameFile(output, ToNativePath(options.module))) {
        throw DataFailure(options.output, "is the module itself; the palette would overwrite it");
    }
    try {
        WriteTextFile(output, text);
    } catch (const FileError& error) {
        throw DataFailure(options.output, error.Description());
    }
}

}  // namespace

void SetUpExportCommand(CLI::App& program) {
    auto options = std::make_shared<ExportOptions>();
    CLI::App* command = program.add_subcommand("export", "Write the 24 colours as a palette");
    AddModuleArgument(*command, options->module);
    command->add_option("-o,--output", options->output, "The palette file; standard output without it, or -");
    const CLI::Option* format = AddChoiceOption(*command, "--format", options->format, FormatChoices(),
                                                "gpl, txt or json; else from the output's extension, else gpl");
    command->callback([options, format] {
        options->formatGiven = format->count() > 0;
        RunExport(*options);
    });
}

}  // namespace prismonth::cli
