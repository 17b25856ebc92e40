// What import and set write, and what they leave: stored values out of range shown and counted,
// nothing written for nothing, and a backup on request.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "colour_tables/palette.h"

namespace prismonth {
namespace {

namespace fs = std::filesystem;

// The sample module with two entries out of range: January's text stores 2, NaN, -1, December's
// context 1, +infinity, 1e-45 (support/module_fixture.h).
class OutOfRange : public Cli, public ::testing::WithParamInterface<int> {
protected:
    std::string OddModule() {
        const std::string path = SampleModule(GetParam(), "odd.prx");
        Bytes image = Read(path);
        test_support::PutOutOfRangeEntries(image, test_support::BuildNumbered(GetParam()));
        test_support::WriteWholeFile(path, image);
        return path;
    }

    // The module as a save of the colours it shows leaves it: the two entries as the floats of
    // #FF0000 and #FFFF00, from literals, and every other byte as it was.
    Bytes Rewritten(Bytes image) const {
        const ModuleLayout& layout = LayoutOf(test_support::BuildNumbered(GetParam()));
        constexpr std::uint8_t kRed[12] = {0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0};
        constexpr std::uint8_t kYellow[12] = {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0};
        for (std::size_t i = 0; i < 12; ++i) {
            image.at(layout.textTableOffset + i) = static_cast<std::byte>(kRed[i]);
            image.at(layout.contextTableOffset + 11 * 12 + i) = static_cast<std::byte>(kYellow[i]);
        }
        return image;
    }

    std::string Shown() const {
        return "Build " + std::to_string(GetParam()) + " (" + (GetParam() == 1 ? "344956" : "344436") +
               " bytes)\n"
               "Month      Text      Context\n"
               "January    #FF0000*  #FF0064\n"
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
               "December   #0B6ED3   #FFFF00*\n"
               "* Stored out of range (not a number from 0 to 1):\n"
               "  january.text: stored 2, NaN, -1, shown as #FF0000\n"
               "  december.context: stored 1, infinity, 1.40129846e-45, shown as #FFFF00\n";
    }
};

TEST_P(OutOfRange, ShowMarksTheSlotAndSaysWhatIsStored) {
    const std::string module = OddModule();
    ChildResult result = Run({"show", module});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, Shown());
    EXPECT_EQ(result.err, "");

    // In colour, the mark follows the block and the blocks stay in line.
    result = Run({"show", module, "--color", "always"});
    EXPECT_NE(result.out.find("January   \x1b[48;2;255;0;0m\x1b[38;2;255;255;255m #FF0000 \x1b[0m*\x1b[48;2;"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("\x1b[48;2;255;255;0m\x1b[38;2;0;0;0m #FFFF00 \x1b[0m*\n"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("\n  january.text: stored 2, NaN, -1, shown as #FF0000\n"), std::string::npos);
}

TEST_P(OutOfRange, ExportWritesTheShownColourAndSaysSoThenImportCountsTheChange) {
    const std::string module = OddModule();
    const Bytes original = Read(module);
    const ChildResult exported = Run({"export", module, "--format", "json"});
    EXPECT_EQ(exported.exitCode, 0);
    EXPECT_NE(exported.out.find("\"january\": \"#FF0000\""), std::string::npos) << exported.out;
    EXPECT_NE(exported.out.find("\"december\": \"#FFFF00\"\n  }\n}"), std::string::npos) << exported.out;
    EXPECT_EQ(exported.err,
              "prismonth-cli: " + module +
                  ": out of range, exported as shown: january.text: stored 2, NaN, -1, shown as #FF0000\n"
                  "prismonth-cli: " +
                  module +
                  ": out of range, exported as shown: december.context: stored 1, infinity, 1.40129846e-45, "
                  "shown as #FFFF00\n");

    // The same colours back: both entries change their bytes, and are counted.
    const ChildResult imported = Run({"import", module, "-"}, exported.out);
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.out,
              "january.text  #FF0000 -> #FF0000  (stored 2, NaN, -1)\n"
              "december.context  #FFFF00 -> #FFFF00  (stored 1, infinity, 1.40129846e-45)\n"
              "Saved " +
                  module + ": 2 colours changed.\n");
    EXPECT_TRUE(Read(module) == Rewritten(original));
    EXPECT_EQ(Run({"show", module}).out.find('*'), std::string::npos);
    EXPECT_EQ(Run({"export", module}).err, "");
}

TEST_P(OutOfRange, SetOverSuchAnEntryCountsEvenWithTheColourItShows) {
    const std::string module = OddModule();
    const Bytes original = Read(module);
    ChildResult result = Run({"set", module, "jan.text=#FF0000", "feb.text=#010AC9", "dec.context=#FF0"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              "january.text  #FF0000 -> #FF0000  (stored 2, NaN, -1)\n"
              "december.context  #FFFF00 -> #FFFF00  (stored 1, infinity, 1.40129846e-45)\n"
              "Saved " +
                  module + ": 2 colours changed.\n");
    EXPECT_TRUE(Read(module) == Rewritten(original));
    result = Run({"set", module, "jan.text=#FF0000"});
    EXPECT_EQ(result.out, module + ": nothing to change; nothing was written.\n");
}

INSTANTIATE_TEST_SUITE_P(Builds, OutOfRange, ::testing::Values(1, 2));

// A time long past, set on a module so that a write, which would move it to now, shows.
const fs::file_time_type kLongAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);

TEST_F(Cli, NothingIsWrittenWhenNoStoredByteWouldChange) {
    const std::string module = SampleModule(1);
    const Bytes original = Read(module);
    const std::string same = Palette("same.gpl", WritePalette(PaletteFormat::Gimp, Sample(), "x"));
    const struct {
        std::vector<std::string> arguments;
        std::string out;
    } cases[] = {
        {{"set", module, "jan.text=#0000C8", "december.context=244,121,100"},
         module + ": nothing to change; nothing was written.\n"},
        {{"import", module, same}, module + ": nothing to change; nothing was written.\n"},
        {{"import", "--backup", module, same}, module + ": nothing to change; nothing was written.\n"},
        {{"set", "--dry-run", module, "jan.text=#0000C8"}, "Dry run: nothing to change; nothing was written.\n"},
        {{"import", module, "--dry-run", same}, "Dry run: nothing to change; nothing was written.\n"},
    };
    for (const auto& c : cases) {
        fs::last_write_time(module, kLongAgo);
        const ChildResult result = Run(c.arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(fs::last_write_time(module), kLongAgo) << c.arguments[0] << " moved the file's time";
        EXPECT_TRUE(Read(module) == original);
        EXPECT_FALSE(fs::exists(module + ".bak")) << "a backup of a file that is not written";
    }
    // One colour that does change is written, and the time moves.
    const ChildResult result = Run({"set", module, "jan.text=#0000C8", "feb.text=#000000"});
    EXPECT_EQ(result.out, "february.text  #010AC9 -> #000000\nSaved " + module + ": 1 colour changed.\n");
    EXPECT_NE(fs::last_write_time(module), kLongAgo);
}

struct BackupCase {
    const char* name;
    std::vector<std::string> arguments;  // "M" the module, "P" a palette that changes February's text
    const char* suffix;
};

std::ostream& operator<<(std::ostream& out, const BackupCase& c) { return out << c.name; }

class Backup : public Cli, public ::testing::WithParamInterface<BackupCase> {
protected:
    std::vector<std::string> Arguments(const std::string& module) {
        ModuleColours theme = Sample();
        theme.text[1] = Rgb(1, 2, 3);
        const std::string palette = Palette("theme.txt", WritePalette(PaletteFormat::PaintNet, theme, "x"));
        std::vector<std::string> arguments = GetParam().arguments;
        for (std::string& argument : arguments) {
            if (argument == "M") argument = module;
            if (argument == "P") argument = palette;
        }
        return arguments;
    }

    std::string BackupOf(const std::string& module) const { return module + GetParam().suffix; }
};

TEST_P(Backup, CopiesTheModuleByteForByteBeforeWriting) {
    const std::string module = SampleModule(2);
    const Bytes original = Read(module);
    const ChildResult result = Run(Arguments(module));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "february.text  #010AC9 -> #010203\nSaved " + module +
                              ": 1 colour changed; the module as it was is " + BackupOf(module) + ".\n");
    EXPECT_TRUE(Read(BackupOf(module)) == original);
    ModuleColours expected = Sample();
    expected.text[1] = Rgb(1, 2, 3);
    EXPECT_TRUE(HoldsColours(module, ModuleBuild::Second, expected));
}

TEST_P(Backup, NeverReplacesAFileAndThenWritesNothing) {
    const std::string module = SampleModule(1);
    const Bytes original = Read(module);
    const Bytes earlier = test_support::SeededBytes(1000, 5);
    test_support::WriteWholeFile(BackupOf(module), earlier);
    for (const bool dryRun : {false, true}) {
        std::vector<std::string> arguments = Arguments(module);
        if (dryRun) arguments.push_back("--dry-run");
        const ChildResult result = Run(arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "prismonth-cli: " + BackupOf(module) +
                                  ": exists already, and a backup never replaces a file; nothing was written\n");
        EXPECT_TRUE(Read(module) == original);
        EXPECT_TRUE(Read(BackupOf(module)) == earlier);
    }
}

TEST_P(Backup, DryRunCopiesNothing) {
    const std::string module = SampleModule(1);
    const Bytes original = Read(module);
    std::vector<std::string> arguments = Arguments(module);
    arguments.push_back("--dry-run");
    const ChildResult result = Run(arguments);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "february.text  #010AC9 -> #010203\nDry run: 1 colour would change, after a copy to " +
                              BackupOf(module) + "; nothing was written.\n");
    EXPECT_FALSE(fs::exists(BackupOf(module)));
    EXPECT_TRUE(Read(module) == original);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, Backup,
    ::testing::Values(BackupCase{"SetByDefault", {"set", "--backup", "M", "feb.text=#010203"}, ".bak"},
                      BackupCase{"ImportByDefault", {"import", "M", "P", "--backup"}, ".bak"},
                      BackupCase{"ImportWithSuffix", {"import", "--backup=.orig", "M", "P"}, ".orig"},
                      BackupCase{"SetWithSuffix", {"set", "M", "--backup=~", "feb.text=1,2,3"}, "~"}),
    [](const auto& info) { return std::string(info.param.name); });

// The tool run as it would be where the backup cannot be made: in a folder it may not write to
// (as root, without the capability that lets root write there anyway), or with a file size limit
// below the module's, which fails the copy part way as a full disk would.
class BackupFailure : public Cli {
protected:
    static ChildResult RunWithoutWriteAccess(const std::vector<std::string>& arguments) {
        std::vector<std::string> command;
        if (::geteuid() == 0) {
            command = {"/usr/bin/setpriv", "--bounding-set=-dac_override,-dac_read_search",
                       "--inh-caps=-dac_override,-dac_read_search"};
        }
        const std::vector<std::string> tool = Command(arguments);
        command.insert(command.end(), tool.begin(), tool.end());
        return test_support::RunChild(command, "", Plain());
    }

    static ChildResult RunWithFileSizeLimit(const std::vector<std::string>& arguments) {
        // Ignored, the signal of the limit lets the write fail with EFBIG instead of ending the tool.
        std::vector<std::string> command = {"/bin/sh", "-c",
                                            "trap '' XFSZ; exec /usr/bin/prlimit --fsize=100000 \"$@\"", "sh"};
        const std::vector<std::string> tool = Command(arguments);
        command.insert(command.end(), tool.begin(), tool.end());
        return test_support::RunChild(command, "", Plain());
    }
};

TEST_F(BackupFailure, InAFolderThatCannotBeWrittenLeavesTheModuleAsItWas) {
    fs::create_directory(folder_ / "locked");
    const std::string module = SampleModule(1, "locked/vshmain.prx");
    const Bytes original = Read(module);
    fs::permissions(folder_ / "locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const ChildResult result = RunWithoutWriteAccess({"set", "--backup", module, "jan.text=#123456"});
    fs::permissions(folder_ / "locked", fs::perms::owner_all);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "prismonth-cli: " + module + ".bak: Permission denied; without its backup, the module was not written\n");
    EXPECT_TRUE(Read(module) == original);
    EXPECT_FALSE(fs::exists(module + ".bak"));
}

TEST_F(BackupFailure, ThatRunsOutOfRoomPartWayLeavesNoCopyAndTheModuleAsItWas) {
    const std::string module = SampleModule(2);
    const Bytes original = Read(module);
    const std::string palette = Palette("theme.gpl", WritePalette(PaletteFormat::Gimp, ModuleColours{}, "x"));
    const ChildResult result = RunWithFileSizeLimit({"import", "--backup", module, palette});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "prismonth-cli: " + module + ".bak: File too large; without its backup, the module was not written\n");
    EXPECT_TRUE(Read(module) == original);
    EXPECT_FALSE(fs::exists(module + ".bak"));
}

}  // namespace
}  // namespace prismonth
