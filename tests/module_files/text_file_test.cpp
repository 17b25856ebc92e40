#include "module_files/text_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "support/module_fixture.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace prismonth {
namespace {

#ifdef _WIN32
constexpr std::uint32_t kFileNotFound = ERROR_FILE_NOT_FOUND;
#else
constexpr std::uint32_t kFileNotFound = ENOENT;
#endif

std::string AsText(const test_support::Bytes& bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

class TextFile : public ::testing::Test {
protected:
    test_support::TemporaryFolder folder_;
};

TEST_F(TextFile, WritesAndReadsTheBytesAsTheyAre) {
    // Line breaks of both kinds, a NUL and a byte order mark: nothing is translated.
    const std::string text("\xEF\xBB\xBFGIMP Palette\r\nName: x\n\0\r\r\n", 27);
    const auto path = folder_ / "palette.gpl";
    WriteTextFile(path, text);
    EXPECT_EQ(AsText(test_support::ReadWholeFile(path)), text);
    EXPECT_EQ(ReadTextFile(path, 1000), text);
}

TEST_F(TextFile, WritingReplacesALongerFileWhole) {
    const auto path = folder_ / "palette.txt";
    test_support::WriteWholeFile(path, test_support::SeededBytes(100000, 5));
    WriteTextFile(path, "short\n");
    EXPECT_EQ(AsText(test_support::ReadWholeFile(path)), "short\n");
}

TEST_F(TextFile, ALongerFileThanAskedForIsNotRead) {
    const auto path = folder_ / "large";
    test_support::WriteWholeFile(path, test_support::SeededBytes(40000, 6));
    EXPECT_EQ(ReadTextFile(path, 39999), std::nullopt);
    const std::optional<std::string> whole = ReadTextFile(path, 40000);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(*whole, AsText(test_support::SeededBytes(40000, 6)));
    EXPECT_EQ(ReadTextFile(folder_ / "large", 0), std::nullopt);
}

TEST_F(TextFile, EmptyFileIsEmptyText) {
    const auto path = folder_ / "empty";
    WriteTextFile(path, "");
    EXPECT_EQ(ReadTextFile(path, 0), "");
}

TEST_F(TextFile, FailuresCarryThePlatformsError) {
    try {
        ReadTextFile(folder_ / "missing.gpl", 1000);
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Number(), kFileNotFound);
        EXPECT_FALSE(error.Description().empty());
    }
    EXPECT_THROW(WriteTextFile(folder_ / "no such folder" / "x.gpl", "x"), FileError);
    EXPECT_THROW(ReadTextFile(folder_.Path(), 1000), FileError);  // a folder is no text file
    EXPECT_THROW(WriteTextFile(folder_.Path(), "x"), FileError);
}

TEST_F(TextFile, AnyCharacterInTheName) {
    const auto path = folder_ / std::filesystem::path(u8"Th\u00e8me \u6708 \U0001F3A8.gpl");
    WriteTextFile(path, "colours");
    EXPECT_EQ(ReadTextFile(path, 100), "colours");
    EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace prismonth
