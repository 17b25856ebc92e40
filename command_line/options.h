#pragma once

#include <string>
#include <vector>

namespace prismonth::cli {

enum class Command { Show, Export, Import, Set };

enum class ColourMode { Auto, Always, Never };

// What the command line asks for. Paths are as given, in UTF-8.
struct Options {
    Command command = Command::Show;
    std::string module;
    ColourMode colour = ColourMode::Auto;
    std::string output;       // export: "" or "-" for standard output
    std::string format;       // export: "gpl", "txt", "json", or "" to follow the output's extension
    std::string palette;      // import: "-" for standard input
    std::vector<std::string> assignments;  // set: SLOT=COLOUR
    bool dryRun = false;      // import and set
};

}  // namespace prismonth::cli
