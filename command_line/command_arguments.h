#pragma once

// The pieces of a command line that more than one command, or the program and a command, share.

#include <CLI/CLI.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace prismonth::cli {

// The names an option takes, each with the value the program sees.
template <typename Value>
using Choices = std::vector<std::pair<std::string, Value>>;

// The help's list of options as a reader wants it: each option with the name of its value alone
// ("-o,--output FILE", "--format gpl|txt|json"), without the library's notes of types and of what
// is required, which the usage line above already shows.
class HelpFormat : public CLI::Formatter {
public:
    // Without the value that a flag takes when given alone: "--backup", not "--backup{.bak}".
    std::string make_option_name(const CLI::Option* option, bool positional) const override {
        std::string name = CLI::Formatter::make_option_name(option, positional);
        for (std::size_t open = name.find('{'); open != std::string::npos; open = name.find('{', open)) {
            name.erase(open, name.find('}', open) + 1 - open);
        }
        return name;
    }

    std::string make_option_opts(const CLI::Option* option) const override {
        const std::string& value = option->get_option_text();
        // "--backup[=SUFFIX]": a value that may only be joined on.
        return value.empty() || value.front() == '[' ? value : " " + value;
    }
};

inline void UseHelpFormat(CLI::App& program) { program.formatter(std::make_shared<HelpFormat>()); }

// An option that takes one of the names, in any case, and gives the program the value beside it.
// Any other text is refused in words that list the names ("--format: xml not in {gpl,txt,json}"):
// IsMember checks the name, then CheckedTransformer turns it into the value. Transforms run in the
// reverse order of their adding; IsMember also keeps out the values' own numbers, which
// CheckedTransformer would take.
template <typename Value>
CLI::Option* AddChoiceOption(CLI::App& command, const std::string& name, Value& value, const Choices<Value>& choices,
                             const std::string& description) {
    std::string names;
    for (const auto& choice : choices) names += (names.empty() ? "" : "|") + choice.first;
    return command.add_option(name, value, description)
        ->transform(CLI::CheckedTransformer(choices, CLI::ignore_case))
        ->transform(CLI::IsMember(choices, CLI::ignore_case))
        ->option_text(names);
}

inline void AddModuleArgument(CLI::App& command, std::string& module) {
    command.add_option("MODULE", module, "The module file (vshmain.prx)")->required();
}

// What import and set share: how they write, or that they do not.
struct WriteOptions {
    bool dryRun = false;
    std::string backupSuffix;  // empty: no backup
};

inline constexpr char kDefaultBackupSuffix[] = ".bak";

// --dry-run, and --backup[=SUFFIX], whose suffix can only be joined on with "=", so that the
// module after it is never taken for one.
inline void AddWriteOptions(CLI::App& command, WriteOptions& options) {
    command.add_flag("--dry-run", options.dryRun, "Print the changes and write nothing");
    command
        .add_flag(std::string("--backup{") + kDefaultBackupSuffix + "}", options.backupSuffix,
                  std::string("Before writing, copy the module to MODULE") + kDefaultBackupSuffix +
                      " (or MODULE followed by SUFFIX), never over an existing file")
        ->option_text("[=SUFFIX]");
}

}  // namespace prismonth::cli
