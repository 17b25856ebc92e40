#pragma once

// prismonth-cli as a user runs it: what the tests of the tool as a process share, a folder of
// modules and palettes of their own and the tool run on them with its standard streams.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "colour_tables/bit_cast.h"
#include "support/child_process.h"
#include "support/module_fixture.h"
#include "support/quantised_module.h"
#include "support/sample_colours.h"
#include "module_files/text_file.h"

namespace prismonth {

using test_support::Bytes;
using test_support::ChildResult;
using test_support::Environment;
using test_support::Rgb;

inline ModuleColours Sample() { return test_support::SampleColours(); }

inline std::string Text(const Bytes& bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) { WriteTextFile(path, text); }

class Cli : public ::testing::Test {
protected:
    // A module of the build at folder/name: seeded bytes, and tables that a save writes back alike.
    std::string Module(int build, const std::string& name = "vshmain.prx") {
        const std::string path = (folder_ / name).string();
        test_support::WriteWholeFile(
            path, test_support::MakeQuantisedModule(test_support::BuildNumbered(build), 500 + build));
        return path;
    }

    // The same with the sample's colours in its tables, put there by the test's own reference
    // rather than by a save, so that a fault in the conversion cannot cancel itself out.
    std::string SampleModule(int build, const std::string& name = "vshmain.prx") {
        const std::string path = (folder_ / name).string();
        test_support::WriteWholeFile(path,
                                     test_support::MakeModuleImage(test_support::BuildNumbered(build), 500 + build,
                                                                   test_support::TableOfColours(Sample().text),
                                                                   test_support::TableOfColours(Sample().context)));
        return path;
    }

    // Whether the tables of the module at path hold exactly the floats that the reference gives
    // for colours, read from the file's bytes, not by the tool's own loading.
    static ::testing::AssertionResult HoldsColours(const std::string& path, ModuleBuild build,
                                                   const ModuleColours& colours) {
        const Bytes bytes = test_support::ReadWholeFile(path);
        const ModuleLayout& layout = LayoutOf(build);
        if (bytes.size() != layout.length) return ::testing::AssertionFailure() << bytes.size() << " bytes";
        const struct {
            const char* name;
            std::uint64_t offset;
            const MonthColours& colours;
        } tables[] = {{"text", layout.textTableOffset, colours.text},
                      {"context", layout.contextTableOffset, colours.context}};
        for (const auto& table : tables) {
            const test_support::FloatTable written = test_support::GetFloats(bytes, table.offset);
            const test_support::FloatTable expected = test_support::TableOfColours(table.colours);
            for (std::size_t i = 0; i < written.size(); ++i) {
                if (BitCast<std::uint32_t>(written[i]) != BitCast<std::uint32_t>(expected[i])) {
                    return ::testing::AssertionFailure()
                           << table.name << " component " << i << " is " << written[i] << ", not " << expected[i];
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    std::string Palette(const std::string& name, const std::string& text) {
        const std::string path = (folder_ / name).string();
        WriteText(path, text);
        return path;
    }

    // Colours on or off by the terminal alone, unless a test says otherwise.
    static Environment Plain(Environment environment = {}) {
        environment.insert(environment.begin(), {{"NO_COLOR", std::nullopt}, {"TERM", "xterm-256color"}});
        return environment;
    }

    static std::vector<std::string> Command(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), PRISMONTH_CLI_PATH);
        return arguments;
    }

    static ChildResult Run(const std::vector<std::string>& arguments, const std::string& input = "",
                           const Environment& environment = {}) {
        return test_support::RunChild(Command(arguments), input, Plain(environment));
    }

    static Bytes Read(const std::string& path) { return test_support::ReadWholeFile(path); }

    test_support::TemporaryFolder folder_;
};

}  // namespace prismonth
