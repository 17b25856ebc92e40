// import and set: new colours for the module, shown as changes, then saved unless a dry run.

#include <memory>
#include <string>
#include <vector>

#include "colour_tables/colour_text.h"
#include "colour_tables/palette.h"
#include "colour_tables/palette_json.h"
#include "command_arguments.h"
#include "commands.h"
#include "console.h"
#include "failure.h"
#include "module_access.h"
#include "paths.h"
#include "slot_names.h"
#include "module_files/text_file.h"

namespace prismonth::cli {
namespace {

constexpr char kStandardInput[] = "standard input";

struct ImportOptions {
    std::string module;
    std::string palette;  // "-" for standard input
    bool dryRun = false;
};

struct SetOptions {
    std::string module;
    std::vector<std::string> assignments;  // SLOT=COLOUR
    bool dryRun = false;
};

std::string Count(std::size_t count) { return std::to_string(count) + (count == 1 ? " colour" : " colours"); }

// Prints each colour that differs, then writes all 24 as Save does, or nothing on a dry run.
void Apply(const std::string& modulePath, bool dryRun, const ModuleContents& module, const ModuleColours& colours) {
    std::string out;
    std::size_t changed = 0;
    for (const ColourColumn column : kColourColumns) {
        for (std::size_t month = 0; month < kMonthCount; ++month) {
            const ColourSlot slot{column, month};
            const ColourValue before = ColourAt(module.colours, slot);
            const ColourValue after = ColourAt(colours, slot);
            if (before == after) continue;
            ++changed;
            out += SlotName(slot) + "  " + FormatColourHex(before) + " -> " + FormatColourHex(after) + "\n";
        }
    }
    if (dryRun) {
        out += "Dry run: " + Count(changed) + " would change; nothing was written.\n";
    } else {
        SaveKnownModule(modulePath, module.build, colours);
        out += "Saved " + modulePath + ": " + Count(changed) + " changed.\n";
    }
    WriteOutput(out);
}

std::string ReadPaletteText(const std::string& path) {
    std::optional<std::string> text;
    try {
        text = path == "-" ? ReadInput(kPaletteMaxBytes) : ReadTextFile(ToNativePath(path), kPaletteMaxBytes);
    } catch (const FileError& error) {
        throw DataFailure(path == "-" ? kStandardInput : path, error.Description());
    }
    if (!text) throw DataFailure(path == "-" ? kStandardInput : path, RefuseLongPalette().refusal);
    return *text;
}

void RunImport(const ImportOptions& options) {
    const ModuleContents module = LoadKnownModule(options.module);
    const std::string text = ReadPaletteText(options.palette);
    const PaletteReadResult palette = ReadAnyPalette(text);
    if (!palette.IsAccepted()) {
        throw DataFailure(options.palette == "-" ? kStandardInput : options.palette, palette.refusal);
    }
    Apply(options.module, options.dryRun, module, *palette.colours);
}

void RunSet(const SetOptions& options) {
    // Every argument is checked before the module is read.
    std::vector<Assignment> assignments;
    for (const std::string& argument : options.assignments) assignments.push_back(ParseAssignment(argument));
    const ModuleContents module = LoadKnownModule(options.module);
    ModuleColours colours = module.colours;
    for (const Assignment& assignment : assignments) ColourAt(colours, assignment.slot) = assignment.colour;
    Apply(options.module, options.dryRun, module, colours);
}

}  // namespace

void SetUpImportCommand(CLI::App& program) {
    auto options = std::make_shared<ImportOptions>();
    CLI::App* command = program.add_subcommand("import", "Put a palette's 24 colours into the module");
    AddModuleArgument(*command, options->module);
    command->add_option("PALETTE", options->palette, "A .gpl, .txt or .json palette; - for standard input")->required();
    AddDryRunFlag(*command, options->dryRun);
    command->callback([options] { RunImport(*options); });
}

void SetUpSetCommand(CLI::App& program) {
    auto options = std::make_shared<SetOptions>();
    CLI::App* command = program.add_subcommand("set", "Change single colours of the module");
    AddModuleArgument(*command, options->module);
    command->add_option("SLOT=COLOUR", options->assignments, "Such as january.text=#1E90FF")->required();
    AddDryRunFlag(*command, options->dryRun);
    command->callback([options] { RunSet(*options); });
}

}  // namespace prismonth::cli
