// prismonth-cli's command line on any arguments (the input's NUL bytes apart them): CLI11 with the
// tool's own setup, then the slot and colour parsers on each argument. A usage error, naming an
// argument given or none, is the only failure, and runs no command; otherwise one command runs,
// with arguments that were given. A month or slot that is taken is one that the documented
// spellings name, and reads the same spelt as the tool prints it.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "colour_tables/colour_text.h"
#include "colour_tables/month_names.h"
#include "command_line/arguments.h"
#include "command_line/failure.h"
#include "command_line/slot_names.h"
#include "fuzz_support.h"

namespace {

using namespace prismonth;
using prismonth::fuzz::Require;

constexpr std::size_t kMostArguments = 32;

const char* const kMonthSpellings[12][2] = {
    {"january", "jan"},   {"february", "feb"}, {"march", "mar"},    {"april", "apr"},
    {"may", "may"},       {"june", "jun"},     {"july", "jul"},     {"august", "aug"},
    {"september", "sep"}, {"october", "oct"},  {"november", "nov"}, {"december", "dec"},
};

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The month a text names by the documented spellings: a name, its first three letters, or its
// number 1 to 12 (with a leading zero too), in any case.
std::optional<std::size_t> ReferenceMonth(const std::string& text) {
    const std::string lower = Lower(text);
    for (std::size_t month = 0; month < 12; ++month) {
        const std::string number = std::to_string(month + 1);
        if (lower == kMonthSpellings[month][0] || lower == kMonthSpellings[month][1] || lower == number ||
            (month < 9 && lower == "0" + number)) {
            return month;
        }
    }
    return std::nullopt;
}

void CheckSlotsAndColours(const std::string& argument) {
    Require(ParseMonth(argument) == ReferenceMonth(argument), "a month is taken as the documented spellings name it",
            argument);
    try {
        const cli::Assignment assignment = cli::ParseAssignment(argument);
        Require(assignment.slot.month < 12 && assignment.colour <= 0xFFFFFFu,
                "a slot is a month's and a colour 24-bit");
        const std::string plain = cli::SlotName(assignment.slot) + "=" + FormatColourHex(assignment.colour);
        const cli::Assignment again = cli::ParseAssignment(plain);
        Require(again.slot.month == assignment.slot.month && again.slot.column == assignment.slot.column &&
                    again.colour == assignment.colour,
                "an assignment reads the same spelt as the tool prints it", plain);
        const std::size_t equals = argument.find('=');
        const std::size_t dot = argument.find('.');
        Require(equals != std::string::npos && dot < equals &&
                    ReferenceMonth(argument.substr(0, dot)) == assignment.slot.month,
                "an assignment's month is the one before its first dot", argument);
    } catch (const cli::Failure& failure) {
        Require(failure.Outcome() == cli::Result::UsageError && failure.Subject() == argument,
                "a bad assignment is a usage error that names it", failure.what());
    }
}

bool IsGiven(const std::vector<std::string>& arguments, const std::string& value) {
    return std::find(arguments.begin() + 1, arguments.end(), value) != arguments.end();
}

// Thrown where the command would start, so that the harness never opens a file.
struct StopBeforeTheCommand {};

// The command line read by the program's own setup. Its parse-complete callback, which runs once
// the whole command line has been read and checked and before the command's callback, is replaced
// by one that notes what the command would run with and stops there.
void CheckCommandLine(const std::vector<std::string>& arguments) {
    cli::ProgramOptions options;
    std::string unused;
    CLI::App program;
    cli::SetUpProgram(program, options, unused);
    std::vector<std::string> commands;
    std::vector<std::string> given;  // the module, the palette and the assignments the command takes
    program.parse_complete_callback([&] {
        for (const CLI::App* command : program.get_subcommands()) {
            commands.push_back(command->get_name());
            for (const char* name : {"MODULE", "PALETTE", "SLOT=COLOUR"}) {
                if (const CLI::Option* option = command->get_option_no_throw(name)) {
                    const std::vector<std::string> values = option->as<std::vector<std::string>>();
                    given.insert(given.end(), values.begin(), values.end());
                }
            }
        }
        if (!commands.empty()) throw StopBeforeTheCommand{};  // none: for the program to refuse
    });
    try {
        cli::ParseCommandLine(program, arguments);
        Require(commands.empty(), "a command line that runs nothing asks for the help or the version");
        // -h and -V may come bundled with other short options ("-hx").
        const auto asksForHelp = [](const std::string& argument) {
            return argument.rfind("-h", 0) == 0 || argument.rfind("-V", 0) == 0 || argument.rfind("--help", 0) == 0 ||
                   argument.rfind("--version", 0) == 0;
        };
        Require(std::find_if(arguments.begin() + 1, arguments.end(), asksForHelp) != arguments.end(),
                "only the help or the version is printed with no command", arguments.back());
    } catch (const StopBeforeTheCommand&) {
        Require(commands.size() == 1, "a command line that is taken names one command");
        Require(!given.empty(), "a command takes a module");
        for (const std::string& value : given) {
            Require(IsGiven(arguments, value), "what a command takes is one of the arguments", value);
        }
    } catch (const cli::Failure& failure) {
        Require(failure.Outcome() == cli::Result::UsageError, "the command line fails only as a usage error",
                failure.what());
        Require(failure.Subject().empty() || IsGiven(arguments, failure.Subject()),
                "a usage error names one of the arguments, or none", failure.Subject());
        Require(commands.empty(), "a command line that is refused is refused before the command");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // --help and --version print to standard output: away with it; libFuzzer reports on standard error.
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) ::dup2(null, STDOUT_FILENO);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::TextOf(data, size));
    std::vector<std::string> arguments = {"prismonth-cli"};
    for (std::size_t start = 0; start <= text.size() && arguments.size() <= kMostArguments;) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        arguments.push_back(text.substr(start, end - start));
        start = end + 1;
    }

    CheckCommandLine(arguments);
    for (std::size_t i = 1; i < arguments.size(); ++i) CheckSlotsAndColours(arguments[i]);
    return 0;
}
