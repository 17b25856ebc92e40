// prismonth-cli and the files around the module: palettes written over other files, the mode of a
// new palette, a folder where a palette should be, and standard input closed, so that the files
// the tool opens get descriptor 0.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/module_fixture.h"
#include "support/sample_colours.h"

namespace prismonth {
namespace {

using test_support::Bytes;
using test_support::ChildResult;

// The start of the sample's palette as export writes it for a module named vshmain.prx.
constexpr char kGimpStart[] = "GIMP Palette\nName: vshmain.prx\nColumns: 12\n#\n  0   0 200\tJanuary-text\n";
// Its whole length: four lines of 45 bytes, then 24 colours of 12 bytes each with their names.
constexpr std::size_t kGimpLength = 625;

class CliFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const ModuleColours sample = test_support::SampleColours();
        test_support::WriteWholeFile(
            module_, test_support::MakeModuleImage(ModuleBuild::First, 17, test_support::TableOfColours(sample.text),
                                                   test_support::TableOfColours(sample.context)));
        original_ = test_support::ReadWholeFile(module_);
    }

    // prismonth-cli with its arguments, started by a shell that first runs prelude ("umask 022").
    static ChildResult RunAfter(const std::string& prelude, const std::vector<std::string>& arguments,
                                const std::string& input = "") {
        std::vector<std::string> command = {"/bin/sh", "-c", prelude + " && exec \"$0\" \"$@\"", PRISMONTH_CLI_PATH};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return test_support::RunChild(command, input, {{"NO_COLOR", "1"}});
    }

    static std::string Text(const std::filesystem::path& path) {
        const Bytes bytes = test_support::ReadWholeFile(path);
        return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    bool ModuleUntouched() const { return test_support::ReadWholeFile(module_) == original_; }

    test_support::TemporaryFolder folder_;
    const std::string module_ = (folder_ / "vshmain.prx").string();
    Bytes original_;
};

TEST_F(CliFiles, ExportReplacesAnyOtherFileWhole) {
    // A longer palette, and a copy of the module: alike in every byte, yet another file.
    const auto palette = folder_ / "theme.gpl";
    test_support::WriteWholeFile(palette, test_support::SeededBytes(5000, 3));
    const auto copy = folder_ / "copy.prx";
    test_support::WriteWholeFile(copy, original_);
    for (const std::filesystem::path& output : {palette, copy}) {
        const ChildResult result = RunAfter("true", {"export", module_, "--format", "gpl", "-o", output.string()});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err, "");
        const std::string written = Text(output);
        EXPECT_EQ(written.rfind(kGimpStart, 0), 0u) << written;
        EXPECT_EQ(written.size(), kGimpLength);
    }
    EXPECT_TRUE(ModuleUntouched());
}

TEST_F(CliFiles, ANewPaletteHasTheModeTheUmaskLeaves) {
    const struct {
        const char* umask;
        unsigned mode;
    } cases[] = {{"022", 0644}, {"077", 0600}, {"027", 0640}, {"000", 0666}, {"002", 0664}};
    for (const auto& c : cases) {
        const auto palette = folder_ / (std::string("umask-") + c.umask + ".txt");
        const ChildResult result =
            RunAfter(std::string("umask ") + c.umask, {"export", module_, "-o", palette.string()});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        struct stat status {};
        ASSERT_EQ(::stat(palette.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, c.mode) << "umask " << c.umask;
        EXPECT_TRUE(S_ISREG(status.st_mode));
    }
    // An existing palette keeps the mode it had.
    const auto kept = folder_ / "kept.gpl";
    test_support::WriteWholeFile(kept, {});
    std::filesystem::permissions(kept, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_EQ(RunAfter("umask 000", {"export", module_, "-o", kept.string()}).exitCode, 0);
    struct stat status {};
    ASSERT_EQ(::stat(kept.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(Text(kept).rfind(kGimpStart, 0), 0u);
}

TEST_F(CliFiles, AFolderIsNoPalette) {
    const std::string folder = (folder_ / "themes.gpl").string();
    std::filesystem::create_directory(folder);
    const std::vector<std::vector<std::string>> commands = {
        {"import", module_, folder}, {"import", "--dry-run", module_, folder}, {"export", module_, "-o", folder}};
    for (const auto& command : commands) {
        const ChildResult result = RunAfter("true", command);
        EXPECT_EQ(result.exitCode, 1) << command[0];
        EXPECT_EQ(result.out, "") << command[0];
        EXPECT_EQ(result.err, "prismonth-cli: " + folder + ": Is a directory\n") << command[0];
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_TRUE(ModuleUntouched());
}

// With standard input closed, the first file the tool opens gets descriptor 0: every command
// still does its work, and a palette asked for from standard input is refused.
TEST_F(CliFiles, StandardInputClosed) {
    const std::string closed = "exec 0<&-";
    ChildResult result = RunAfter(closed, {"show", module_});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("January    #0000C8   #FF0064\n"), std::string::npos) << result.out;

    const auto palette = folder_ / "theme.gpl";
    result = RunAfter(closed, {"export", module_, "-o", palette.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(Text(palette).rfind(kGimpStart, 0), 0u);

    result = RunAfter(closed, {"set", module_, "jan.text=#010203"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "january.text  #0000C8 -> #010203\nSaved " + module_ + ": 1 colour changed.\n");
    result = RunAfter(closed, {"show", module_});
    EXPECT_NE(result.out.find("January    #010203   #FF0064\n"), std::string::npos) << result.out;

    // The palette exported before puts the module back as it was.
    result = RunAfter(closed, {"import", module_, palette.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "january.text  #010203 -> #0000C8\nSaved " + module_ + ": 1 colour changed.\n");
    EXPECT_TRUE(ModuleUntouched());

    result = RunAfter(closed, {"import", module_, "-"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "prismonth-cli: standard input: Bad file descriptor\n");
    EXPECT_TRUE(ModuleUntouched());
}

}  // namespace
}  // namespace prismonth
