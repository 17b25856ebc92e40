// The CLI's saving of a module: every refusal a Failure that names the path, the module as it was.

#include "command_line/module_access.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "command_line/failure.h"
#include "support/module_fixture.h"
#include "support/quantised_module.h"
#include "support/sample_colours.h"

namespace prismonth::cli {
namespace {

// The Failure that job throws; fails the test when it throws none.
Failure FailureOf(const std::function<void()>& job) {
    try {
        job();
    } catch (const Failure& failure) {
        return failure;
    }
    ADD_FAILURE() << "no failure";
    return Failure(Result::Success, "", "");
}

TEST(SaveKnownModule, RefusesAModuleWhoseLengthIsNoLongerItsBuilds) {
    const test_support::TemporaryFolder folder;
    const std::string path = (folder / "vshmain.prx").string();
    const test_support::Bytes module = test_support::MakeQuantisedModule(ModuleBuild::First, 5);
    test_support::WriteWholeFile(path, module);

    const Failure failure =
        FailureOf([&] { SaveKnownModule(path, ModuleBuild::Second, test_support::SampleColours()); });
    EXPECT_EQ(failure.Outcome(), Result::DataError);
    EXPECT_EQ(failure.Subject(), path);
    EXPECT_STREQ(failure.what(), "its length changed after it was read; nothing was written");
    EXPECT_TRUE(test_support::ReadWholeFile(path) == module);
}

TEST(SaveKnownModule, AFileErrorIsAFailureOfThePath) {
    const test_support::TemporaryFolder folder;
    const std::string path = (folder / "gone.prx").string();
    const Failure failure =
        FailureOf([&] { SaveKnownModule(path, ModuleBuild::First, test_support::SampleColours()); });
    EXPECT_EQ(failure.Outcome(), Result::DataError);
    EXPECT_EQ(failure.Subject(), path);
    EXPECT_STREQ(failure.what(), "No such file or directory");
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace prismonth::cli
