#include "arguments.h"

#include <CLI/CLI.hpp>

#include <sstream>

#include "command_arguments.h"
#include "commands.h"
#include "console.h"
#include "failure.h"
#include "program_options.h"
#include "command_line/version.h"

namespace prismonth::cli {
namespace {

constexpr char kFooter[] = R"footer(Slots are MONTH.text or MONTH.context, the month as a name (january), its first
three letters (jan) or its number (1). Colours are #RRGGBB, RRGGBB, #RGB, rgb(r, g, b),
"r g b" or r,g,b with numbers from 0 to 255.

Examples:
  prismonth-cli show vshmain.prx
  prismonth-cli export vshmain.prx -o theme.gpl
  prismonth-cli import other/vshmain.prx theme.gpl --dry-run
  prismonth-cli set vshmain.prx jan.text=#1E90FF "12.context=rgb(255, 200, 0)"

Exit status: 0 on success, 1 for a file or data error, 2 for a usage error.)footer";

const std::string kCommands = "show, export, import or set";

const Choices<ColourMode> kColourModes = {
    {"auto", ColourMode::Auto},
    {"always", ColourMode::Always},
    {"never", ColourMode::Never},
};

}  // namespace

void SetUpProgram(CLI::App& program, ProgramOptions& options, std::string& module) {
    program.description("Shows, exports, imports and sets the month colours of a vshmain.prx module.");
    program.name("prismonth-cli");
    program.footer(kFooter);
    program.set_version_flag("--version", std::string("prismonth-cli ") + kVersion, "Print the version and exit");
    program.set_help_flag("-h,--help", "Print this help and exit");
    program.allow_windows_style_options(false);  // "/name" is a path, here as everywhere
    program.require_subcommand(0, 1);            // none is refused below, in words of this tool's own
    program.fallthrough();                       // --color may come after the command too

    AddChoiceOption(program, "--color", options.colour, kColourModes,
                    "Colour blocks behind the colours: auto (on a terminal, unless NO_COLOR is set), always, never");

    SetUpShowCommand(program, options);
    SetUpExportCommand(program);
    SetUpImportCommand(program);
    SetUpSetCommand(program);
    // Runs once the command line has been read and checked, before the command's own callback.
    program.parse_complete_callback([&program, &module] {
        for (const CLI::App* command : program.get_subcommands())
            module = command->get_option("MODULE")->as<std::string>();
    });
}

void ParseCommandLine(CLI::App& program, const std::vector<std::string>& arguments) {
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    try {
        // The command runs in here, in its callback, once every argument has been read and checked.
        program.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ExtrasError& error) {
        // What neither the program nor its command takes: refused before the command runs.
        const std::vector<std::string> extras = program.remaining(true);
        if (extras.empty()) throw UsageFailure("", error.what());
        throw UsageFailure(extras.front(), program.get_subcommands().empty() ? "unknown command; expected " + kCommands
                                                                             : "not expected here");
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() != 0) throw UsageFailure("", error.what());
        std::ostringstream out;  // --help or --version, which CLI11 reports as errors of success
        program.exit(error, out);
        WriteOutput(out.str());
        return;
    }
    if (program.get_subcommands().empty()) throw UsageFailure("", "expected a command: " + kCommands);
}

void RunCommandLine(const std::vector<std::string>& arguments, std::string& module) {
    ProgramOptions options;
    CLI::App program;
    SetUpProgram(program, options, module);
    ParseCommandLine(program, arguments);
}

}  // namespace prismonth::cli
