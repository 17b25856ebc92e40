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

// The program's own help ends with what every command shares; each command's help has its own
// examples instead.
constexpr char kFooter[] = R"footer(Run 'prismonth-cli COMMAND --help' for a command's options and examples.

Examples:
  prismonth-cli show vshmain.prx
  prismonth-cli export vshmain.prx -o theme.gpl
  prismonth-cli import --backup other/vshmain.prx theme.gpl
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
    UseHelpFormat(program);  // before the commands, which take the program's format when added
    program.set_version_flag("-V,--version", std::string("prismonth-cli ") + kVersion, "Print the version and exit");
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
    // After the commands, which would take the program's footer when added, and have their own.
    program.footer(kFooter);
    // Runs once the command line has been read and checked, before the command's own callback.
    program.parse_complete_callback([&program, &module] {
        for (const CLI::App* command : program.get_subcommands())
            module = command->get_option("MODULE")->as<std::string>();
    });
}

namespace {

// The command that the command line names, empty before one is read.
std::string CommandName(const CLI::App& program) {
    const std::vector<CLI::App*> commands = program.get_subcommands();
    return commands.empty() ? "" : commands.front()->get_name();
}

// The command whose help explains a refusal of the library's: none for an option of the program's
// own ("--color: ..."), which may stand after the command too but is not in its help.
std::string HelpFor(const CLI::App& program, const std::string& message) {
    for (const CLI::Option* option : program.get_options()) {
        for (const std::string& name : option->get_lnames()) {
            if (message.rfind("--" + name + ":", 0) == 0) return "";
        }
    }
    return CommandName(program);
}

}  // namespace

void ParseCommandLine(CLI::App& program, const std::vector<std::string>& arguments) {
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    try {
        // The command runs in here, in its callback, once every argument has been read and checked.
        program.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const Failure& failure) {
        // A command's own refusal of an argument sends the reader to that command's help.
        if (failure.Outcome() != Result::UsageError || !failure.Command().empty()) throw;
        throw failure.InCommand(CommandName(program));
    } catch (const CLI::ExtrasError& error) {
        // What neither the program nor its command takes: refused before the command runs.
        const std::vector<std::string> extras = program.remaining(true);
        const std::string command = CommandName(program);
        if (extras.empty()) throw UsageFailure("", error.what()).InCommand(command);
        throw UsageFailure(extras.front(),
                           command.empty() ? "unknown command; expected " + kCommands : "not expected here")
            .InCommand(command);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() != 0) throw UsageFailure("", error.what()).InCommand(HelpFor(program, error.what()));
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
