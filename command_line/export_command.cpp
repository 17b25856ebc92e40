#include <string>

#include "colour_tables/palette.h"
#include "commands.h"
#include "console.h"
#include "failure.h"
#include "json_palette.h"
#include "module_access.h"
#include "paths.h"
#include "same_file.h"
#include "system_services/text_file.h"
#include "text_case.h"

namespace prismonth::cli {
namespace {

// --format, else the output's extension, else gpl.
std::string ChosenFormat(const Options& options) {
    if (!options.format.empty()) return options.format;
    const std::string name = FileNameOf(options.output);
    const std::size_t dot = name.find_last_of('.');
    const std::string extension = dot == std::string::npos ? "" : LowerCase(name.substr(dot + 1));
    return extension == "txt" || extension == "json" ? extension : "gpl";
}

}  // namespace

void RunExport(const Options& options) {
    const LoadedModule module = LoadKnownModule(options.module);
    const std::string format = ChosenFormat(options);
    const std::string name = FileNameOf(options.module);
    const std::string text =
        format == "json" ? WriteJsonPalette(module.colours, name, module.variant)
                         : WritePalette(format == "txt" ? PaletteFormat::PaintNet : PaletteFormat::Gimp,
                                        module.colours, name);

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

}  // namespace prismonth::cli
