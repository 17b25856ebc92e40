#include "system_services/file_exists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/module_fixture.h"
#include "module_files/text_encoding.h"

namespace prismonth {
namespace {

using test_support::TemporaryFolder;

struct ExistsCase {
    const wchar_t* path;  // inside the fixture folder
    bool expected;
};

// The folder holds module.prx (64 bytes), empty.prx (0 bytes) and the folder sub\.
TEST(FileExistsTest, AnswersForFilesFoldersAndPatterns) {
    TemporaryFolder folder;
    test_support::WriteWholeFile(folder / "module.prx", test_support::SeededBytes(64, 7));
    test_support::WriteWholeFile(folder / "empty.prx", {});
    std::filesystem::create_directory(folder / "sub");

    const ExistsCase cases[] = {
        {L"module.prx", true},   {L"MODULE.PRX", true},  // names are compared as the system does, ignoring case
        {L"empty.prx", true},                            // a file of no length is still there
        {L"missing.prx", false}, {L"nowhere\\module.prx", false}, {L"sub", true},    {L"sub\\module.prx", false},
        {L"*.prx", true},        {L"mod??e.prx", true},           {L"*.bin", false}, {L"module*", true},
    };
    for (const auto& c : cases) {
        const std::wstring path = (folder / c.path).wstring();
        SCOPED_TRACE(NarrowToUtf8(path));
        EXPECT_EQ(FileExists(path), c.expected);
    }
}

TEST(FileExistsTest, AnEmptyPathExistsNowhere) { EXPECT_FALSE(FileExists(L"")); }

}  // namespace
}  // namespace prismonth
