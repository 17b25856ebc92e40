#pragma once

// The pieces of a command line that more than one command, or the program and a command, share.

#include <CLI/CLI.hpp>

#include <string>
#include <utility>
#include <vector>

namespace prismonth::cli {

// The names an option takes, each with the value the program sees.
template <typename Value>
using Choices = std::vector<std::pair<std::string, Value>>;

// An option that takes one of the names and gives the program the value beside it. Any other text
// is refused in words that list the names ("--format: xml not in {gpl,txt,json}"): IsMember checks
// the name, then CheckedTransformer turns it into the value. Transforms run in the reverse order of
// their adding; IsMember also keeps out the values' own numbers, which CheckedTransformer would take.
template <typename Value>
CLI::Option* AddChoiceOption(CLI::App& command, const std::string& name, Value& value, const Choices<Value>& choices,
                             const std::string& description) {
    std::string names;
    for (const auto& choice : choices) names += (names.empty() ? "" : "|") + choice.first;
    return command.add_option(name, value, description)
        ->transform(CLI::CheckedTransformer(choices))
        ->transform(CLI::IsMember(choices))
        ->option_text(names);
}

inline void AddModuleArgument(CLI::App& command, std::string& module) {
    command.add_option("MODULE", module, "The module file (vshmain.prx)")->required();
}

inline void AddDryRunFlag(CLI::App& command, bool& dryRun) {
    command.add_flag("--dry-run", dryRun, "Print the changes and write nothing");
}

}  // namespace prismonth::cli
