#include "arguments.h"

#include <CLI/CLI.hpp>

#include <sstream>

#include "console.h"
#include "failure.h"
#include "prismonth_version.h"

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

void AddModule(CLI::App& command, Options& options) {
    command.add_option("MODULE", options.module, "The module file (vshmain.prx)")->required();
}

void AddDryRun(CLI::App& command, Options& options) {
    command.add_flag("--dry-run", options.dryRun, "Print the changes and write nothing");
}

}  // namespace

std::optional<Options> ParseArguments(const std::vector<std::string>& arguments) {
    Options options;
    CLI::App app("Shows, exports, imports and sets the month colours of a vshmain.prx module.", "prismonth-cli");
    app.footer(kFooter);
    app.set_version_flag("--version", std::string("prismonth-cli ") + kVersion, "Print the version and exit");
    app.set_help_flag("-h,--help", "Print this help and exit");
    app.allow_windows_style_options(false);  // "/name" is a path, here as everywhere
    app.require_subcommand(0, 1);  // none is refused below, in words of this tool's own
    app.fallthrough();  // --color may come after the command too

    std::string colour = "auto";
    app.add_option("--color", colour,
                   "Colour blocks behind the colours: auto (on a terminal, unless NO_COLOR is set), always, never")
        ->check(CLI::IsMember({"auto", "always", "never"}))
        ->option_text("auto|always|never");

    CLI::App* show = app.add_subcommand("show", "Print the build and each month's text and context colour");
    AddModule(*show, options);

    CLI::App* exportCommand = app.add_subcommand("export", "Write the 24 colours as a palette");
    AddModule(*exportCommand, options);
    exportCommand->add_option("-o,--output", options.output, "The palette file; standard output without it, or -");
    exportCommand->add_option("--format", options.format, "gpl, txt or json; else from the output's extension, else gpl")
        ->check(CLI::IsMember({"gpl", "txt", "json"}))
        ->option_text("gpl|txt|json");

    CLI::App* importCommand = app.add_subcommand("import", "Put a palette's 24 colours into the module");
    AddModule(*importCommand, options);
    importCommand->add_option("PALETTE", options.palette, "A .gpl, .txt or .json palette; - for standard input")
        ->required();
    AddDryRun(*importCommand, options);

    CLI::App* set = app.add_subcommand("set", "Change single colours of the module");
    AddModule(*set, options);
    set->add_option("SLOT=COLOUR", options.assignments, "Such as january.text=#1E90FF")->required();
    AddDryRun(*set, options);

    // Whatever no command takes reaches the program's own level, to be named below.
    app.allow_extras();

    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() != 0) throw UsageFailure("", error.what());
        std::ostringstream out;  // --help or --version, which CLI11 reports as errors of success
        app.exit(error, out);
        WriteOutput(out.str());
        return std::nullopt;
    }

    const std::vector<std::string> extras = app.remaining();
    if (app.get_subcommands().empty()) {
        throw UsageFailure(extras.empty() ? "" : extras.front(), extras.empty() ? "expected a command: " + kCommands
                                                                               : "unknown command; expected " + kCommands);
    }
    if (!extras.empty()) throw UsageFailure(extras.front(), "not expected here");
    options.colour = colour == "always" ? ColourMode::Always : colour == "never" ? ColourMode::Never : ColourMode::Auto;
    if (app.got_subcommand(show)) options.command = Command::Show;
    if (app.got_subcommand(exportCommand)) options.command = Command::Export;
    if (app.got_subcommand(importCommand)) options.command = Command::Import;
    if (app.got_subcommand(set)) options.command = Command::Set;
    return options;
}

}  // namespace prismonth::cli
