// prismonth-cli as a user runs it: a process with its arguments, standard streams and exit code.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "colour_tables/palette.h"
#include "cli_fixture.h"
#include "support/project_version.h"

namespace prismonth {
namespace {

const char* const kSampleShown =
    "Build 1 (344956 bytes)\n"
    "Month      Text      Context\n"
    "January    #0000C8   #FF0064\n"
    "February   #010AC9   #FE0164\n"
    "March      #0214CA   #FD0464\n"
    "April      #031ECB   #FC0964\n"
    "May        #0428CC   #FB1064\n"
    "June       #0532CD   #FA1964\n"
    "July       #063CCE   #F92464\n"
    "August     #0746CF   #F83164\n"
    "September  #0850D0   #F74064\n"
    "October    #095AD1   #F65164\n"
    "November   #0A64D2   #F56464\n"
    "December   #0B6ED3   #F47964\n";

const char* const kSampleJson = R"({
  "file": "vshmain.prx",
  "build": 1,
  "text": {
    "january": "#0000C8",
    "february": "#010AC9",
    "march": "#0214CA",
    "april": "#031ECB",
    "may": "#0428CC",
    "june": "#0532CD",
    "july": "#063CCE",
    "august": "#0746CF",
    "september": "#0850D0",
    "october": "#095AD1",
    "november": "#0A64D2",
    "december": "#0B6ED3"
  },
  "context": {
    "january": "#FF0064",
    "february": "#FE0164",
    "march": "#FD0464",
    "april": "#FC0964",
    "may": "#FB1064",
    "june": "#FA1964",
    "july": "#F92464",
    "august": "#F83164",
    "september": "#F74064",
    "october": "#F65164",
    "november": "#F56464",
    "december": "#F47964"
  }
}
)";

TEST_F(Cli, VersionAndHelpGoToStandardOutput) {
    for (const char* option : {"--version", "-V"}) {
        const ChildResult result = Run({option});
        EXPECT_EQ(result.exitCode, 0) << option;
        EXPECT_EQ(result.out, "prismonth-cli " + test_support::ReleaseVersion() + "\n") << option;
        EXPECT_EQ(result.err, "") << option;
    }
    ChildResult result;

    result = Run({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    for (const char* part : {"Usage: prismonth-cli", "show", "export", "import", "set", "--color", "NO_COLOR"}) {
        EXPECT_NE(result.out.find(part), std::string::npos) << part;
    }

    result = Run({"export", "--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.out.find("--format"), std::string::npos);
    EXPECT_NE(result.out.find("-o,--output"), std::string::npos);
}

// Each command's help is its own: its usage, its options with the names of their values, and an
// example of it; not the program's footer, nor the library's notes of types and requirements.
TEST_F(Cli, EachCommandsHelpIsItsOwn) {
    const struct {
        const char* command;
        const char* usage;
        std::vector<const char*> holds;
    } commands[] = {
        {"show", "Usage: prismonth-cli show [OPTIONS] MODULE\n", {"  prismonth-cli show vshmain.prx\n", "*"}},
        {"export",
         "Usage: prismonth-cli export [OPTIONS] MODULE\n",
         {"  -o,--output FILE ", "  --format gpl|txt|json ", "  prismonth-cli export vshmain.prx -o theme.gpl\n"}},
        {"import",
         "Usage: prismonth-cli import [OPTIONS] MODULE PALETTE\n",
         {"  --dry-run ", "  --backup[=SUFFIX] ", "  prismonth-cli import vshmain.prx theme.gpl --dry-run\n"}},
        {"set",
         "Usage: prismonth-cli set [OPTIONS] MODULE SLOT=COLOUR...\n",
         {"  --backup[=SUFFIX] ", "MONTH.text or MONTH.context", "  prismonth-cli set vshmain.prx jan.text=#1E90FF"}},
    };
    const std::string program = Run({"--help"}).out;
    for (const auto& c : commands) {
        const ChildResult result = Run({c.command, "--help"});
        EXPECT_EQ(result.exitCode, 0) << c.command;
        EXPECT_EQ(result.err, "") << c.command;
        EXPECT_NE(result.out.find(c.usage), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("\nExamples:\n  prismonth-cli " + std::string(c.command)), std::string::npos)
            << result.out;
        for (const char* part : c.holds)
            EXPECT_NE(result.out.find(part), std::string::npos) << c.command << ": " << part;
        for (const char* noise : {"TEXT", "REQUIRED", "{.bak}", "Exit status", "COMMAND --help"}) {
            EXPECT_EQ(result.out.find(noise), std::string::npos) << c.command << ": " << noise;
        }
        // The other commands' examples belong to their own help and the program's.
        for (const auto& other : commands) {
            if (&other != &c) {
                EXPECT_EQ(result.out.find("  prismonth-cli " + std::string(other.command) + " "), std::string::npos)
                    << c.command << " shows an example of " << other.command;
            }
        }
    }
    // The slots and colours are set's to explain: once, there.
    EXPECT_EQ(program.find("MONTH.text"), std::string::npos);
    EXPECT_NE(program.find("\nExit status: 0 on success, 1 for a file or data error, 2 for a usage error.\n"),
              std::string::npos);
}

TEST_F(Cli, ShowPrintsTheBuildAndEachMonthsColours) {
    const ChildResult result = Run({"show", SampleModule(1)});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, kSampleShown);
    EXPECT_EQ(result.err, "");

    std::string second = kSampleShown;
    second.replace(0, second.find('\n'), "Build 2 (344436 bytes)");
    EXPECT_EQ(Run({"show", SampleModule(2, "other.prx")}).out, second);
}

struct UsageCase {
    std::vector<std::string> arguments;  // "M" stands for a module of build 1
    const char* says;
    const char* help = "prismonth-cli --help";  // whose help the error points at
};

std::ostream& operator<<(std::ostream& out, const UsageCase& c) {
    for (const std::string& argument : c.arguments) out << argument << ' ';
    return out;
}

class CliUsage : public Cli, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(CliUsage, IsRefusedWithExitCodeTwoAndTheModuleUntouched) {
    const std::string module = Module(1);
    const Bytes before = Read(module);
    std::vector<std::string> arguments = GetParam().arguments;
    std::replace(arguments.begin(), arguments.end(), std::string("M"), module);

    const ChildResult result = Run(arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind("prismonth-cli: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find(GetParam().says), std::string::npos) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 2) << "the reason, then where help is";
    EXPECT_NE(result.err.find("\nRun '" + std::string(GetParam().help) + "' for more information.\n"),
              std::string::npos)
        << result.err;
    EXPECT_TRUE(Read(module) == before);
}

INSTANTIATE_TEST_SUITE_P(
    Refused, CliUsage,
    ::testing::Values(
        UsageCase{{}, "expected a command: show, export, import or set"},
        UsageCase{{"paint", "M"}, "paint: unknown command; expected show, export, import or set"},
        UsageCase{{"--color", "never"}, "expected a command"},
        UsageCase{{"show", "M", "extra"}, "extra: not expected here", "prismonth-cli show --help"},
        UsageCase{{"show"}, "MODULE is required", "prismonth-cli show --help"},
        UsageCase{{"show", "M", "--bogus"}, "--bogus: not expected here", "prismonth-cli show --help"},
        UsageCase{
            {"export", "M", "--format", "xml"}, "--format: xml not in {gpl,txt,json}", "prismonth-cli export --help"},
        UsageCase{{"--color", "sometimes", "show", "M"}, "--color: sometimes not in"},
        UsageCase{{"import", "M"}, "PALETTE is required", "prismonth-cli import --help"},
        UsageCase{{"show", "M", "--dry-run"}, "--dry-run: not expected here", "prismonth-cli show --help"},
        UsageCase{{"show", "M", "--backup"}, "--backup: not expected here", "prismonth-cli show --help"},
        UsageCase{{"set", "M"}, "SLOT=COLOUR is required", "prismonth-cli set --help"},
        // The names alone: not the numbers the program keeps for them.
        UsageCase{{"export", "M", "--format", "0"}, "--format: 0 not in {gpl,txt,json}", "prismonth-cli export --help"},
        // --color is the program's option, after the command too.
        UsageCase{{"show", "M", "--color", "2"}, "--color: 2 not in {auto,always,never}"},
        // A good command with something more is refused whole: nothing runs or is written.
        UsageCase{
            {"set", "M", "jan.text=#000000", "--bogus"}, "--bogus: not expected here", "prismonth-cli set --help"},
        UsageCase{{"show", "M", "show", "M"}, "show: not expected here", "prismonth-cli show --help"},
        // One slot given twice, however it is spelt, as a JSON palette's month is.
        UsageCase{{"set", "M", "jan.text=#abc", "jan.text=#def"},
                  "jan.text=#def: january.text is given twice",
                  "prismonth-cli set --help"},
        UsageCase{{"set", "M", "january.text=#FF0000", "feb.text=#000", "JAN.TEXT=00ff00"},
                  "JAN.TEXT=00ff00: january.text is given twice",
                  "prismonth-cli set --help"},
        UsageCase{{"set", "M", "12.menu=#000", "Dec.Context=#000"},
                  "Dec.Context=#000: december.context is given twice",
                  "prismonth-cli set --help"},
        // A palette file must name its format: by its extension, or by --format. (In a folder that
        // is not there, so that nothing is written where the test runs, whatever the tool does.)
        UsageCase{{"export", "M", "-o", "no folder/theme.pal"},
                  "no folder/theme.pal: names no palette format; give it the extension .gpl, .txt or .json, or use "
                  "--format",
                  "prismonth-cli export --help"},
        UsageCase{{"export", "M", "-o", "no folder/theme"},
                  "no folder/theme: names no palette format",
                  "prismonth-cli export --help"},
        UsageCase{{"export", "M", "-o", "no folder/gpl"},
                  "no folder/gpl: names no palette format",
                  "prismonth-cli export --help"}));

TEST_F(Cli, BadAssignmentsNameTheArgumentAndChangeNothing) {
    const std::string module = Module(1);
    const Bytes before = Read(module);
    const struct {
        const char* argument;
        const char* says;
    } cases[] = {
        {"jan.txt=#FFFFFF", "jan.txt=#FFFFFF: expected SLOT=COLOUR"},
        {"janu.text=#FFFFFF", "janu.text=#FFFFFF: expected SLOT=COLOUR"},
        {"13.text=#FFFFFF", "13.text=#FFFFFF: expected SLOT=COLOUR"},
        {"0.text=#FFFFFF", "0.text=#FFFFFF: expected SLOT=COLOUR"},
        {"january=#FFFFFF", "january=#FFFFFF: expected SLOT=COLOUR"},
        {"january.text", "january.text: expected SLOT=COLOUR"},
        {"jan.text=#GGGGGG", "jan.text=#GGGGGG: expected a colour as #RRGGBB"},
        {"jan.text=256,0,0", "jan.text=256,0,0: expected a colour as #RRGGBB"},
        {"jan.text=", "jan.text=: expected a colour"},
    };
    for (const auto& c : cases) {
        // A good assignment first: nothing is written unless every one is good.
        const ChildResult result = Run({"set", module, "feb.text=#123456", c.argument});
        EXPECT_EQ(result.exitCode, 2) << c.argument;
        EXPECT_EQ(result.out, "") << c.argument;
        EXPECT_EQ(result.err.rfind(std::string("prismonth-cli: ") + c.says, 0), 0u) << result.err;
    }
    EXPECT_TRUE(Read(module) == before);
}

TEST_F(Cli, MissingModuleIsAFileError) {
    const std::string missing = (folder_ / "missing.prx").string();
    const std::string palette = Palette("p.gpl", WritePalette(PaletteFormat::Gimp, Sample(), "x"));
    const std::vector<std::vector<std::string>> commands = {
        {"show", missing}, {"export", missing}, {"import", missing, palette}, {"set", missing, "jan.text=#FFF"}};
    for (const auto& command : commands) {
        const ChildResult result = Run(command);
        EXPECT_EQ(result.exitCode, 1) << command[0];
        EXPECT_EQ(result.out, "") << command[0];
        EXPECT_EQ(result.err, "prismonth-cli: " + missing + ": No such file or directory\n") << command[0];
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(Cli, UnknownLengthNamesTheKnownOnes) {
    const std::vector<std::pair<std::size_t, std::string>> lengths{
        {1, "1 byte"}, {1000, "1000 bytes"}, {344957, "344957 bytes"}, {344435, "344435 bytes"}};
    for (const auto& [length, size] : lengths) {
        const std::string module = (folder_ / "other.prx").string();
        const Bytes content = test_support::SeededBytes(length, 7);
        test_support::WriteWholeFile(module, content);
        for (const auto& command : std::vector<std::vector<std::string>>{
                 {"show", module}, {"set", module, "jan.text=#FFF"}, {"export", module}}) {
            const ChildResult result = Run(command);
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, "prismonth-cli: " + module + ": " + size +
                                      " is no known build of the module (build 1 has 344956 bytes, build 2 "
                                      "has 344436 bytes)\n");
        }
        EXPECT_TRUE(Read(module) == content);
    }
}

// A module that is no regular file is refused at once. Run under timeout(1), so that a tool that
// waits for a pipe's other end fails the test (exit 124) rather than hanging it.
TEST_F(Cli, ModuleThatIsNoRegularFileIsRefusedAtOnce) {
    const std::string fifo = (folder_ / "pipe.prx").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = (folder_ / "folder.prx").string();
    std::filesystem::create_directory(folder);
    const std::string palette = Palette("p.gpl", WritePalette(PaletteFormat::Gimp, Sample(), "x"));
    const std::string notRegular = ": not a regular file (a pipe, a socket or a device)\n";
    const struct {
        std::string module;
        std::string says;
    } modules[] = {{fifo, notRegular}, {"/dev/null", notRegular}, {folder, ": Is a directory\n"}};
    for (const auto& m : modules) {
        for (const std::vector<std::string>& command :
             std::vector<std::vector<std::string>>{{"show", m.module},
                                                   {"export", m.module},
                                                   {"import", m.module, palette},
                                                   {"set", m.module, "jan.text=#FFF"},
                                                   {"import", m.module, "-"}}) {
            std::vector<std::string> arguments = {"/usr/bin/timeout", "10", PRISMONTH_CLI_PATH};
            arguments.insert(arguments.end(), command.begin(), command.end());
            const ChildResult result = test_support::RunChild(arguments, "", Plain());
            EXPECT_EQ(result.exitCode, 1) << command[0] << " " << m.module;
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, "prismonth-cli: " + m.module + m.says) << command[0];
        }
    }
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
}

TEST_F(Cli, PaletteFromAPipeIsStillRead) {
    const std::string module = Module(1);
    const std::string fifo = (folder_ / "theme.gpl").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string theme = WritePalette(PaletteFormat::Gimp, Sample(), "x");
    // The writer's end opens once the tool opens the reading end, within ten seconds.
    std::thread writer([&] {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            const int descriptor = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (descriptor >= 0) {
                const ::ssize_t written = ::write(descriptor, theme.data(), theme.size());
                EXPECT_EQ(written, static_cast<::ssize_t>(theme.size()));
                ::close(descriptor);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ADD_FAILURE() << "the tool never opened the pipe";
    });
    const ChildResult result =
        test_support::RunChild({"/usr/bin/timeout", "10", PRISMONTH_CLI_PATH, "import", module, fifo}, "", Plain());
    writer.join();
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(HoldsColours(module, ModuleBuild::First, Sample()));
}

struct PaletteCase {
    const char* name;
    std::string text;
    std::string says;
};

std::ostream& operator<<(std::ostream& out, const PaletteCase& c) { return out << c.name; }

std::string GimpOf(std::size_t count) {
    std::string text = "GIMP Palette\nName: x\nColumns: 12\n#\n";
    for (std::size_t i = 0; i < count; ++i) text += std::to_string(i) + " 0 0\tEntry\n";
    return text;
}

std::string PaintNetOf(std::size_t count) {
    std::string text = "; x\r\n";
    for (std::size_t i = 0; i < count; ++i)
        text += "FF0000" + std::string(i < 16 ? "0" : "") + [&] {
            const char* digits = "0123456789ABCDEF";
            std::string hex;
            if (i >= 16) hex.push_back(digits[i / 16]);
            hex.push_back(digits[i % 16]);
            return hex;
        }() + "\r\n";
    return text;
}

std::string JsonWithout(const std::string& key) {
    std::string json = kSampleJson;
    const std::size_t at = json.find("    \"" + key + "\"");
    json.erase(at, json.find('\n', at) + 1 - at);
    return json;
}

std::vector<PaletteCase> RefusedPalettes() {
    std::string withJanuary = kSampleJson;
    withJanuary.insert(withJanuary.find("    \"february\""), "    \"jan\": \"#000000\",\n");
    std::string badValue = kSampleJson;
    badValue.replace(badValue.find("#0214CA"), 7, "blue");
    std::string badKey = kSampleJson;
    badKey.replace(badKey.find("\"march\""), 7, "\"marsh\"");
    std::string number = kSampleJson;
    number.replace(number.find("\"#0214CA\""), 9, "2");
    std::string januaryTwice = kSampleJson;  // 24 keys, 23 of them distinct
    januaryTwice.replace(januaryTwice.find("\"february\""), 10, "\"january\"");
    std::string januaryTwiceMarchGone = JsonWithout("march");
    januaryTwiceMarchGone.replace(januaryTwiceMarchGone.find("\"february\""), 10, "\"january\"");
    std::string januaryTwoWays = kSampleJson;
    januaryTwoWays.replace(januaryTwoWays.rfind("\"february\""), 10, "\"Jan\"");
    std::string buildTwice = kSampleJson;
    buildTwice.replace(buildTwice.find("\"build\": 1"), 10, "\"build\": 1, \"build\": 2");
    const auto withBuild = [](const std::string& build) {
        std::string json = kSampleJson;
        return json.replace(json.find("\"build\": 1"), 10, "\"build\": " + build);
    };
    std::string gimpOver255 = GimpOf(24);
    gimpOver255.replace(gimpOver255.find("2 0 0"), 5, "2 256 0");
    return {
        {"Gimp23", GimpOf(23), "the palette holds 23 colours, not 24"},
        {"Gimp25", GimpOf(25), "the palette holds 25 colours, not 24"},
        {"PaintNet23", PaintNetOf(23), "the palette holds 23 colours, not 24"},
        {"PaintNet25", PaintNetOf(25), "the palette holds 25 colours, not 24"},
        {"Json23", JsonWithout("march"), "the palette holds 23 colours, not 24"},
        // A month given twice is named, whatever the count of colours.
        {"Json25", withJanuary, "text.jan: january is given twice"},
        {"Json23MonthTwice", januaryTwiceMarchGone, "text.january: january is given twice"},
        {"GimpValueOver255", gimpOver255, "line 7: expected three numbers from 0 to 255"},
        {"PaintNetBadLine", "; x\nFF00000\n", "line 2: expected a colour as eight hex digits, AARRGGBB"},
        {"JsonBadColour", badValue, "text.march: expected a colour such as \"#1E90FF\""},
        {"JsonNumberForColour", number, "text.march: expected a colour such as \"#1E90FF\""},
        {"JsonUnknownMonth", badKey, "text.marsh: no such month"},
        {"JsonNotJson", "{\n  \"text\": {,\n}", "not valid JSON: parse error at line 2, column 12"},
        {"JsonWithoutContext", "{\"text\": {}}", "expected a JSON object with \"text\" and \"context\""},
        {"JsonArray", " [\"#FF0000\"]", "expected a JSON object with \"text\" and \"context\""},
        // Numbers beyond a double's range, even where the palette's value is not needed.
        {"JsonNumberTooLarge", "{\"\":1e309", "not valid JSON: number overflow parsing '1e309'"},
        {"JsonBuildTooLarge", withBuild("1e999"), "not valid JSON: number overflow parsing '1e999'"},
        {"JsonBuildTooNegative", withBuild("-1e400"), "not valid JSON: number overflow parsing '-1e400'"},
        {"JsonBuildUpperCaseExponent", withBuild("1E+999"), "not valid JSON: number overflow parsing '1E+999'"},
        {"JsonMonthTwice", januaryTwice, "text.january: january is given twice"},
        {"JsonMonthTwoWays", januaryTwoWays, "context.Jan: january is given twice"},
        {"JsonKeyTwice", buildTwice, "build: given twice"},
        {"NoPalette", "hello\n", "not a palette"},
        {"Empty", "", "the palette holds 0 colours, not 24"},
    };
}

class CliRefusedPalette : public Cli, public ::testing::WithParamInterface<PaletteCase> {};

TEST_P(CliRefusedPalette, ChangesNothingAndSaysWhy) {
    const std::string module = Module(1);
    const Bytes before = Read(module);
    const std::string palette = Palette("palette", GetParam().text);

    ChildResult result = Run({"import", module, palette});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind("prismonth-cli: " + palette + ": " + GetParam().says, 0), 0u) << result.err;
    EXPECT_EQ(result.err.back(), '\n');

    result = Run({"import", module, "-"}, GetParam().text);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err.rfind("prismonth-cli: standard input: " + GetParam().says, 0), 0u) << result.err;
    EXPECT_TRUE(Read(module) == before);
}

INSTANTIATE_TEST_SUITE_P(Malformed, CliRefusedPalette, ::testing::ValuesIn(RefusedPalettes()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Cli, MissingPaletteAndOversizedInputAreFileErrors) {
    const std::string module = Module(2);
    const Bytes before = Read(module);
    const std::string missing = (folder_ / "missing.gpl").string();
    ChildResult result = Run({"import", module, missing});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "prismonth-cli: " + missing + ": No such file or directory\n");

    result = Run({"import", module, "-"}, std::string(kPaletteMaxBytes + 1, '\n'));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "prismonth-cli: standard input: " + RefuseLongPalette().refusal + "\n");
    EXPECT_TRUE(Read(module) == before);
}

// Export, then import: the module keeps every byte, whichever build, format and road.
class CliRoundTrip : public Cli, public ::testing::WithParamInterface<std::tuple<int, const char*>> {};

TEST_P(CliRoundTrip, ThroughAFileAndThroughThePipes) {
    const auto [build, format] = GetParam();
    const std::string module = Module(build);
    const Bytes original = Read(module);
    const std::string palette = (folder_ / (std::string("theme.") + format)).string();

    ChildResult result = Run({"export", module, "-o", palette});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    result = Run({"import", module, palette});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, module + ": nothing to change; nothing was written.\n");
    EXPECT_TRUE(Read(module) == original);

    const ChildResult exported = Run({"export", module, "--format", format});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(exported.out, Text(Read(palette)));
    result = Run({"import", module, "-"}, exported.out);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(Read(module) == original);
}

INSTANTIATE_TEST_SUITE_P(BuildsAndFormats, CliRoundTrip,
                         ::testing::Combine(::testing::Values(1, 2), ::testing::Values("gpl", "txt", "json")),
                         [](const auto& info) {
                             return "Build" + std::to_string(std::get<0>(info.param)) + std::get<1>(info.param);
                         });

TEST_F(Cli, ThemeMovesFromOneBuildToTheOther) {
    const std::string from = SampleModule(1, "first.prx");
    const std::string to = Module(2, "second.prx");
    for (const char* format : {"gpl", "txt", "json"}) {
        const ChildResult exported = Run({"export", from, "--format", format});
        ASSERT_EQ(exported.exitCode, 0) << exported.err;
        const ChildResult imported = Run({"import", to, "-"}, exported.out);
        ASSERT_EQ(imported.exitCode, 0) << imported.err;
        EXPECT_TRUE(HoldsColours(to, ModuleBuild::Second, Sample())) << format;
        Module(2, "second.prx");  // its own colours again for the next format
    }
}

TEST_F(Cli, ExportFormatComesFromTheOptionThenTheExtension) {
    const std::string module = SampleModule(1);
    const std::string gimp = WritePalette(PaletteFormat::Gimp, Sample(), "vshmain.prx");
    const std::string paintNet = WritePalette(PaletteFormat::PaintNet, Sample(), "vshmain.prx");
    const struct {
        std::vector<std::string> options;
        const char* file;  // nullptr: standard output
        std::string expected;
    } cases[] = {
        {{}, nullptr, gimp},
        {{"--format", "txt"}, nullptr, paintNet},
        {{"--format", "json"}, nullptr, kSampleJson},
        {{"-o", "-", "--format", "json"}, nullptr, kSampleJson},
        {{"-o"}, "a.gpl", gimp},
        {{"-o"}, "b.TXT", paintNet},
        {{"-o"}, "c.json", kSampleJson},
        {{"--format", "gpl", "-o"}, "f.txt", gimp},
        {{"--format", "json", "-o"}, "g.gpl", kSampleJson},
        // A format's name in any case, as a slot's; and one that the extension leaves unnamed.
        {{"--format", "JSON"}, nullptr, kSampleJson},
        {{"--format=Txt"}, nullptr, paintNet},
        {{"--format", "gPl", "-o"}, "h.pal", gimp},
        {{"--format", "json", "-o"}, "i", kSampleJson},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"export", module};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const std::string file = c.file ? (folder_ / c.file).string() : "";
        if (c.file) arguments.push_back(file);
        const ChildResult result = Run(arguments);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(c.file ? Text(Read(file)) : result.out, c.expected) << (c.file ? c.file : "standard output");
        if (c.file) {
            EXPECT_EQ(result.out, "");
        }
    }
}

TEST_F(Cli, ExportNeverOverwritesTheModule) {
    const std::string module = Module(1);
    const Bytes before = Read(module);
    std::filesystem::create_symlink(module, folder_ / "link.gpl");
    for (const std::string& output :
         {module, (folder_ / "." / "vshmain.prx").string(), (folder_ / "link.gpl").string()}) {
        const ChildResult result = Run({"export", module, "-o", output});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, "prismonth-cli: " + output + ": is the module itself; the palette would overwrite it\n");
        EXPECT_TRUE(Read(module) == before);
    }
    const std::string nowhere = (folder_ / "no folder" / "x.gpl").string();
    const ChildResult result = Run({"export", module, "-o", nowhere});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "prismonth-cli: " + nowhere + ": No such file or directory\n");
}

TEST_F(Cli, ImportTakesJsonOfAnyBuildAndAnyMonthSpelling) {
    const std::string module = Module(2);
    std::string json = kSampleJson;  // says build 1, and spells months three ways
    json.replace(json.find("\"january\""), 9, "\"Jan\"");
    json.replace(json.find("\"february\""), 10, "\"2\"");
    json.replace(json.find("\"#0214CA\""), 9, "\"rgb(2, 20, 202)\"");
    const ChildResult result = Run({"import", module, Palette("theme.json", "\xEF\xBB\xBF" + json)});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(HoldsColours(module, ModuleBuild::Second, Sample()));
}

TEST_F(Cli, DryRunPrintsTheChangesAndWritesNothing) {
    const std::string module = SampleModule(1);
    const Bytes before = Read(module);
    ModuleColours theme = Sample();
    theme.text[0] = Rgb(1, 2, 3);
    theme.context[11] = Rgb(255, 255, 255);
    const std::string palette = Palette("theme.txt", WritePalette(PaletteFormat::PaintNet, theme, "x"));
    const std::string changes = "january.text  #0000C8 -> #010203\ndecember.context  #F47964 -> #FFFFFF\n";

    ChildResult result = Run({"import", module, palette, "--dry-run"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, changes + "Dry run: 2 colours would change; nothing was written.\n");
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(Read(module) == before);

    result = Run({"set", "--dry-run", module, "jan.text=#010203", "december.context=#FFF", "feb.text=#010AC9"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, changes + "Dry run: 2 colours would change; nothing was written.\n");
    EXPECT_TRUE(Read(module) == before);

    result = Run({"import", module, palette});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, changes + "Saved " + module + ": 2 colours changed.\n");
    EXPECT_TRUE(HoldsColours(module, ModuleBuild::First, theme));
}

TEST_F(Cli, SetWritesOnlyTheTablesAndTakesEverySlotSpelling) {
    const std::string module = SampleModule(2);
    const Bytes before = Read(module);
    const ChildResult result = Run({"set", module, "JAN.TEXT=00ff00", "1.context=#00F", "Dec.Menu=1 2 3",
                                    "07.text=rgb(4, 5, 6)", "sep.context=7,8,9"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              "january.text  #0000C8 -> #00FF00\n"
              "july.text  #063CCE -> #040506\n"
              "january.context  #FF0064 -> #0000FF\n"
              "september.context  #F74064 -> #070809\n"
              "december.context  #F47964 -> #010203\n"
              "Saved " +
                  module + ": 5 colours changed.\n");

    ModuleColours expected = Sample();
    expected.text[0] = Rgb(0, 255, 0);
    expected.text[6] = Rgb(4, 5, 6);
    expected.context[0] = Rgb(0, 0, 255);
    expected.context[8] = Rgb(7, 8, 9);
    expected.context[11] = Rgb(1, 2, 3);
    EXPECT_TRUE(HoldsColours(module, ModuleBuild::Second, expected));

    const Bytes after = Read(module);
    ASSERT_EQ(after.size(), before.size());
    const ModuleLayout& layout = LayoutOf(ModuleBuild::Second);
    for (std::size_t i = 0; i < after.size(); ++i) {
        const bool inTables = (i >= layout.textTableOffset && i < layout.textTableOffset + kColourTableBytes) ||
                              (i >= layout.contextTableOffset && i < layout.contextTableOffset + kColourTableBytes);
        if (!inTables) {
            ASSERT_EQ(after[i], before[i]) << "byte " << i;
        }
    }
}

// The escapes that stand each colour on a block of itself.
constexpr char kBlockStart[] = "\x1b[48;2;";
constexpr char kJanuaryText[] = "\x1b[48;2;0;0;200m\x1b[38;2;255;255;255m #0000C8 \x1b[0m";
constexpr char kOctoberContext[] = "\x1b[48;2;246;81;100m\x1b[38;2;0;0;0m #F65164 \x1b[0m";

std::size_t Blocks(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = text.find(kBlockStart); at != std::string::npos; at = text.find(kBlockStart, at + 1)) ++count;
    return count;
}

TEST_F(Cli, ColourBlocksOnlyOnATerminal) {
    const std::string module = SampleModule(1);
    const auto onTerminal = [&](std::vector<std::string> arguments, Environment environment = {}) {
        return test_support::RunChildOnTerminal(Command(std::move(arguments)), Plain(std::move(environment)));
    };

    ChildResult result = onTerminal({"show", module});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(Blocks(result.out), 24u);
    EXPECT_NE(result.out.find(std::string("January   ") + kJanuaryText + " "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(kOctoberContext), std::string::npos) << "dark ink on a light colour";
    EXPECT_EQ(Blocks(onTerminal({"show", module}, {{"NO_COLOR", ""}}).out), 24u) << "empty is not set";

    const struct {
        std::vector<std::string> arguments;
        Environment environment;
    } plain[] = {
        {{"show", module}, {{"NO_COLOR", "1"}}},
        {{"show", module}, {{"TERM", "dumb"}}},
        {{"--color", "never", "show", module}, {}},
        {{"show", module, "--color=never"}, {}},
    };
    for (const auto& c : plain) {
        result = onTerminal(c.arguments, c.environment);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out.find('\x1b'), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("January    #0000C8   #FF0064"), std::string::npos) << result.out;
    }

    // Not a terminal: plain, unless asked for; asked for wins over NO_COLOR too.
    EXPECT_EQ(Run({"show", module}).out, kSampleShown);
    EXPECT_EQ(Blocks(Run({"show", module, "--color", "always"}).out), 24u);
    EXPECT_EQ(Blocks(Run({"--color=always", "show", module}, "", {{"NO_COLOR", "1"}}).out), 24u);
    // Palettes never carry escapes, even on a terminal.
    EXPECT_EQ(onTerminal({"--color", "always", "export", module}).out.find('\x1b'), std::string::npos);
}

TEST_F(Cli, AnyBytesInAFileName) {
    const std::string module = SampleModule(1, "Th\xC3\xA8me \xE6\x9C\x88 \xFF:.prx");
    const ChildResult gimp = Run({"export", module});
    ASSERT_EQ(gimp.exitCode, 0) << gimp.err;
    EXPECT_NE(gimp.out.find("\nName: Th\xC3\xA8me \xE6\x9C\x88 \xEF\xBF\xBD.prx\n"), std::string::npos) << gimp.out;
    const ChildResult json = Run({"export", module, "--format", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_NE(json.out.find("\"file\": \"Th\xC3\xA8me \xE6\x9C\x88 \xEF\xBF\xBD:.prx\""), std::string::npos)
        << json.out;
    EXPECT_EQ(Run({"import", module, "-"}, json.out).exitCode, 0);
}

}  // namespace
}  // namespace prismonth
