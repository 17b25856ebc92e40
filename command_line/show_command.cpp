#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "colour_tables/colour_conversion.h"
#include "colour_tables/colour_text.h"
#include "colour_tables/month_names.h"
#include "command_arguments.h"
#include "commands.h"
#include "console.h"
#include "module_access.h"
#include "slot_names.h"

namespace prismonth::cli {
namespace {

struct ShowOptions {
    std::string module;
};

constexpr std::size_t kMonthWidth = 11;  // "September" and two spaces
constexpr std::size_t kColourWidth = 10;
constexpr char kOutOfRangeMark = '*';  // after a colour whose stored entry is out of range

std::string Padded(std::string_view text, std::size_t width) {
    std::string padded(text);
    if (padded.size() < width) padded.append(width - padded.size(), ' ');
    return padded;
}

std::string Components(ColourValue colour) {
    return std::to_string(ComponentOf(colour, 0)) + ";" + std::to_string(ComponentOf(colour, 1)) + ";" +
           std::to_string(ComponentOf(colour, 2));
}

// The hex code on a block of its colour, in black or white, whichever reads better on it. The
// block starts one column early, so that the codes line up with the plain layout's.
std::string Block(ColourValue colour) {
    const unsigned luma = 299 * ComponentOf(colour, 0) + 587 * ComponentOf(colour, 1) + 114 * ComponentOf(colour, 2);
    const char* ink = luma >= 128000 ? "0;0;0" : "255;255;255";
    return "\x1b[48;2;" + Components(colour) + "m\x1b[38;2;" + ink + "m " + FormatColourHex(colour) + " \x1b[0m";
}

bool WantColours(ColourMode mode) {
    switch (mode) {
    case ColourMode::Never: return false;
    case ColourMode::Always:
        PrepareTerminalColours();  // a Windows console shows the escapes only once told to
        return true;
    case ColourMode::Auto: break;
    }
    // https://no-color.org: set and not empty.
    return EnvironmentValue("NO_COLOR").empty() && PrepareTerminalColours();
}

// One slot's colour in its column: the hex code, or its block, and the mark when it is out of range.
struct ShownColour {
    ColourValue colour = 0;
    bool outOfRange = false;
};

std::string Cell(const ShownColour& shown, bool colours) {
    const std::string mark = shown.outOfRange ? std::string(1, kOutOfRangeMark) : "";
    return colours ? Block(shown.colour) + mark : FormatColourHex(shown.colour) + mark;
}

std::string MonthRow(std::string_view month, const ShownColour& text, const ShownColour& context, bool colours) {
    if (!colours) {
        return Padded(month, kMonthWidth) + Padded(Cell(text, false), kColourWidth) + Cell(context, false) + "\n";
    }
    // The mark takes the place of the space between the blocks, so that the blocks stay in line.
    return Padded(month, kMonthWidth - 1) + Cell(text, true) + (text.outOfRange ? "" : " ") + Cell(context, true) +
           "\n";
}

void RunShow(const ShowOptions& options, ColourMode colourMode) {
    const ModuleContents module = LoadKnownModule(options.module);
    const bool colours = WantColours(colourMode);
    const std::vector<ColourSlot> outOfRange = OutOfRangeSlots(module.stored);
    const auto shown = [&](ColourSlot slot) {
        return ShownColour{ColourAt(module.colours, slot),
                           std::find(outOfRange.begin(), outOfRange.end(), slot) != outOfRange.end()};
    };
    std::string out = "Build " + std::to_string(BuildNumber(module.build)) + " (" +
                      std::to_string(LayoutOf(module.build).length) + " bytes)\n";
    out += Padded("Month", kMonthWidth) + Padded("Text", kColourWidth) + "Context\n";
    for (std::size_t month = 0; month < kMonthCount; ++month) {
        out += MonthRow(kEnglishMonthNames[month], shown({ColourColumn::Text, month}),
                        shown({ColourColumn::Context, month}), colours);
    }
    if (!outOfRange.empty()) {
        out += std::string(1, kOutOfRangeMark) + " Stored out of range (not a number from 0 to 1):\n";
        for (const ColourSlot slot : outOfRange) out += "  " + DescribeOutOfRange(module, slot) + "\n";
    }
    WriteOutput(out);
}

}  // namespace

void SetUpShowCommand(CLI::App& program, const ProgramOptions& programOptions) {
    auto options = std::make_shared<ShowOptions>();
    CLI::App* show = program.add_subcommand("show", "Print the build and each month's text and context colour");
    AddModuleArgument(*show, options->module);
    show->footer(R"footer(A colour marked * is stored out of range, as a number below 0 or above 1, infinite or not a
number at all: what the module holds is listed under the table.

Examples:
  prismonth-cli show vshmain.prx
  prismonth-cli --color never show vshmain.prx)footer");
    // --color is the program's option, read by the time the command runs.
    show->callback([options, &programOptions] { RunShow(*options, programOptions.colour); });
}

}  // namespace prismonth::cli
