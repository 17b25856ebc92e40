#pragma once

namespace prismonth::cli {

enum class ColourMode { Auto, Always, Never };

// The options of the program itself, which may stand before or after the command.
struct ProgramOptions {
    ColourMode colour = ColourMode::Auto;
};

}  // namespace prismonth::cli
