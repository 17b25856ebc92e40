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

enum class ExportFormat { FromOutputName, Gimp, PaintNet, Json };

// The names of --format, which are the extensions of the palette files too.
const Choices<ExportFormat> kExportFormats = {
    {"gpl", ExportFormat::Gimp},
    {"txt", ExportFormat::PaintNet},
    {"json", ExportFormat::Json},
};

struct ExportOptions {
    std::string module;
    std::string output;  // "" or "-" for standard output
    ExportFormat format = ExportFormat::FromOutputName;
};

// --format, else the output's extension, else gpl.
ExportFormat ChosenFormat(const ExportOptions& options) {
    if (options.format != ExportFormat::FromOutputName) return options.format;
    const std::string name = FileNameOf(options.output);
    const std::size_t dot = name.find_last_of('.');
    const std::string extension = dot == std::string::npos ? "" : LowerCase(name.substr(dot + 1));
    const auto named = std::find_if(kExportFormats.begin(), kExportFormats.end(),
                                    [&](const auto& choice) { return choice.first == extension; });
    return named == kExportFormats.end() ? ExportFormat::Gimp : named->second;
}

std::string PaletteText(ExportFormat format, const ModuleContents& module, const std::string& moduleName) {
    switch (format) {
    case ExportFormat::Json: return WriteJsonPalette(module.colours, moduleName, module.build);
    case ExportFormat::PaintNet: return WritePalette(PaletteFormat::PaintNet, module.colours, moduleName);
    case ExportFormat::Gimp:
    case ExportFormat::FromOutputName: break;
    }
    return WritePalette(PaletteFormat::Gimp, module.colours, moduleName);
}

void RunExport(const ExportOptions& options) {
    const ModuleContents module = LoadKnownModule(options.module);
    const std::string text = PaletteText(ChosenFormat(options), module, FileNameOf(options.module));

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
    AddChoiceOption(*command, "--format", options->format, kExportFormats,
                    "gpl, txt or json; else from the output's extension, else gpl");
    command->callback([options] { RunExport(*options); });
}

}  // namespace prismonth::cli
