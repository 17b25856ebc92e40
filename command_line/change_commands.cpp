// import and set: new colours for the module, shown as changes, then saved unless a dry run.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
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
    WriteOptions write;
};

struct SetOptions {
    std::string module;
    std::vector<std::string> assignments;  // SLOT=COLOUR
    WriteOptions write;
};

std::string Count(std::size_t count) { return std::to_string(count) + (count == 1 ? " colour" : " colours"); }

// One line a slot whose stored bytes change: its colour before and after, and what it stored when
// that was out of range or is rewritten with the colour it showed.
std::string ListChanges(const ModuleContents& module, const ModuleColours& colours,
                        const std::vector<ColourSlot>& changed) {
    std::string list;
    for (const ColourSlot slot : changed) {
        const ColourValue before = ColourAt(module.colours, slot);
        const ColourValue after = ColourAt(colours, slot);
        const StoredEntry stored = StoredEntryAt(module.stored, slot);
        list += SlotName(slot) + "  " + FormatColourHex(before) + " -> " + FormatColourHex(after);
        if (!IsEntryInRange(stored) || before == after) list += "  (stored " + DescribeStoredEntry(stored) + ")";
        list += "\n";
    }
    return list;
}

std::string BackupPath(const std::string& module, const WriteOptions& options) { return module + options.backupSuffix; }

bool NameIsTaken(const std::string& path) {
    std::error_code ignored;  // an error here is met again, and reported, when the copy is made
    return std::filesystem::exists(std::filesystem::symlink_status(ToNativePath(path), ignored));
}

Failure BackupExists(const std::string& backup) {
    return DataFailure(backup, "exists already, and a backup never replaces a file; nothing was written");
}

// The module as it is now, copied beside it before the first byte of it is written.
void BackUp(const std::string& module, const std::string& backup) {
    CopyOutcome outcome = CopyOutcome::Copied;
    try {
        outcome = CopyModule(ToNativePath(module), ToNativePath(backup));
    } catch (const FileError& error) {
        throw DataFailure(backup, error.Description() + "; without its backup, the module was not written");
    }
    if (outcome == CopyOutcome::NameTaken) throw BackupExists(backup);
}

// The closing line of a change: what was written, or what would be.
std::string WriteChanges(const std::string& path, const WriteOptions& options, const ModuleContents& module,
                         const ModuleColours& colours, std::size_t changed) {
    const bool backUp = !options.backupSuffix.empty();
    const std::string backup = BackupPath(path, options);
    if (changed == 0) {
        // The file keeps its bytes and its time; no backup is needed of a file that is not written.
        return options.dryRun ? "Dry run: nothing to change; nothing was written.\n"
                              : path + ": nothing to change; nothing was written.\n";
    }
    if (options.dryRun) {
        if (backUp && NameIsTaken(backup)) throw BackupExists(backup);
        return "Dry run: " + Count(changed) + " would change" + (backUp ? ", after a copy to " + backup : "") +
               "; nothing was written.\n";
    }
    if (backUp) BackUp(path, backup);
    SaveKnownModule(path, module.build, colours);
    return "Saved " + path + ": " + Count(changed) + " changed" +
           (backUp ? "; the module as it was is " + backup : "") + ".\n";
}

// Prints each slot whose stored bytes differ, then writes all 24 colours as Save does, or nothing
// when no byte would change or on a dry run.
void ListAndWriteChanges(const std::string& path, const WriteOptions& options, const ModuleContents& module,
                         const ModuleColours& colours) {
    const std::vector<ColourSlot> changed = SlotsChangedBy(module.stored, colours);
    std::string out = ListChanges(module, colours, changed);
    out += WriteChanges(path, options, module, colours, changed.size());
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
    ListAndWriteChanges(options.module, options.write, module, *palette.colours);
}

// Every argument is read and checked, none given for a slot that another already names.
std::vector<Assignment> ParseAssignments(const std::vector<std::string>& arguments) {
    std::vector<Assignment> assignments;
    for (const std::string& argument : arguments) {
        const Assignment assignment = ParseAssignment(argument);
        if (std::any_of(assignments.begin(), assignments.end(),
                        [&](const Assignment& earlier) { return earlier.slot == assignment.slot; })) {
            throw UsageFailure(argument, SlotName(assignment.slot) + " is given twice");
        }
        assignments.push_back(assignment);
    }
    return assignments;
}

void RunSet(const SetOptions& options) {
    // Every argument is checked before the module is read.
    const std::vector<Assignment> assignments = ParseAssignments(options.assignments);
    const ModuleContents module = LoadKnownModule(options.module);
    ModuleColours colours = module.colours;
    for (const Assignment& assignment : assignments) ColourAt(colours, assignment.slot) = assignment.colour;
    ListAndWriteChanges(options.module, options.write, module, colours);
}

}  // namespace

void SetUpImportCommand(CLI::App& program) {
    auto options = std::make_shared<ImportOptions>();
    CLI::App* command = program.add_subcommand("import", "Put a palette's 24 colours into the module");
    AddModuleArgument(*command, options->module);
    command->add_option("PALETTE", options->palette, "A .gpl, .txt or .json palette; - for standard input")->required();
    AddWriteOptions(*command, options->write);
    command->footer(
        R"footer(Only the colours whose stored bytes change are listed and counted; when none would, nothing is
written and the file keeps its time.

Examples:
  prismonth-cli import vshmain.prx theme.gpl --dry-run
  prismonth-cli import --backup=.orig vshmain.prx - < theme.json)footer");
    command->callback([options] { RunImport(*options); });
}

void SetUpSetCommand(CLI::App& program) {
    auto options = std::make_shared<SetOptions>();
    CLI::App* command = program.add_subcommand("set", "Change single colours of the module");
    AddModuleArgument(*command, options->module);
    command->add_option("SLOT=COLOUR", options->assignments, "Such as january.text=#1E90FF; each slot once")
        ->required();
    AddWriteOptions(*command, options->write);
    command->footer(R"footer(Slots are MONTH.text or MONTH.context, the month as a name (january), its first
three letters (jan) or its number (1). Colours are #RRGGBB, RRGGBB, #RGB, rgb(r, g, b),
"r g b" or r,g,b with numbers from 0 to 255.

Examples:
  prismonth-cli set vshmain.prx jan.text=#1E90FF "12.context=rgb(255, 200, 0)"
  prismonth-cli set --backup vshmain.prx dec.text=#FFF --dry-run)footer");
    command->callback([options] { RunSet(*options); });
}

}  // namespace prismonth::cli
