#include "system_services/file_exists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/module_fixture.h"
#include "system_services/text_encoding.h"

namespace prismonth {
namespace {

using testing::TemporaryFolder;

struct ExistsCase {
    const wchar_t* path;  // inside the fixture folder
    bool nonEmpty;
    bool expected;
};

// The folder holds module.prx (64 bytes), empty.prx (0 bytes) and the folder sub\.
TEST(FileExistsTest, AnswersForFilesFoldersAndPatterns) {
    TemporaryFolder folder;
    testing::WriteWholeFile(folder / "module.prx", testing::SeededBytes(64, 7));
    testing::WriteWholeFile(folder / "empty.prx", {});
    std::filesystem::create_directory(folder / "sub");

    const ExistsCase cases[] = {
        {L"module.prx", false, true},
        {L"module.prx", true, true},
        {L"MODULE.PRX", false, true},  // names are compared as the system does, ignoring case
        {L"empty.prx", false, true},
        {L"empty.prx", true, false},
        {L"missing.prx", false, false},
        {L"missing.prx", true, false},
        {L"nowhere\\module.prx", false, false},
        {L"sub", false, true},
        {L"sub", true, false},  // a folder has no length of its own
        {L"sub\\module.prx", false, false},
        {L"*.prx", false, true},
        {L"mod??e.prx", false, true},
        {L"*.bin", false, false},
        {L"module*", true, true},
    };
    for (const auto& c : cases) {
        const std::wstring path = (folder / c.path).wstring();
        SCOPED_TRACE(NarrowToUtf8(path) + (c.nonEmpty ? " (non-empty)" : ""));
        EXPECT_EQ(FileExists(path, c.nonEmpty), c.expected);
    }
}

TEST(FileExistsTest, AnEmptyPathExistsNowhere) {
    EXPECT_FALSE(FileExists(L"", false));
    EXPECT_FALSE(FileExists(L"", true));
}

}  // namespace
}  // namespace prismonth
