#include "module_files/module_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <iterator>

#include "support/module_fixture.h"
#include "support/sample_colours.h"
#include "module_files/module_file.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace prismonth {
namespace {

using test_support::Bytes;
using test_support::FloatTable;

#ifdef _WIN32
constexpr std::uint32_t kFileNotFound = ERROR_FILE_NOT_FOUND;
constexpr std::uint32_t kEndOfFile = ERROR_HANDLE_EOF;
#else
constexpr std::uint32_t kFileNotFound = ENOENT;
constexpr std::uint32_t kEndOfFile = ENODATA;
#endif

// What a save without edits must leave in a table: each component replaced by its byte over 255.
FloatTable Quantised(const FloatTable& stored) {
    FloatTable result{};
    for (std::size_t i = 0; i < stored.size(); ++i) {
        result[i] = static_cast<float>(static_cast<double>(ComponentToByte(stored[i])) / 255.0);
    }
    return result;
}

class EachBuild : public ::testing::TestWithParam<int> {
protected:
    const ModuleBuild build_ = test_support::BuildNumbered(GetParam());
    const ModuleLayout& layout_ = LayoutOf(build_);
    test_support::TemporaryFolder folder_;
    const std::filesystem::path path_ = folder_ / "vshmain.prx";
};

TEST_P(EachBuild, LoadReadsBothTablesFromTheBuildsOffsets) {
    FloatTable text{}, context{};
    for (std::size_t m = 0; m < kMonthCount; ++m) {
        text[3 * m] = static_cast<float>(m) / 255.0f;
        context[3 * m + 2] = static_cast<float>(m + 1) / 255.0f;
    }
    test_support::WriteWholeFile(path_, test_support::MakeModuleImage(build_, 11, text, context));

    const ModuleReading reading = LoadModule(path_);
    const auto* loaded = std::get_if<ModuleContents>(&reading);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->build, build_);
    for (std::size_t m = 0; m < kMonthCount; ++m) {
        EXPECT_EQ(loaded->colours.text[m], static_cast<ColourValue>(m)) << m;
        EXPECT_EQ(loaded->colours.context[m], static_cast<ColourValue>(m + 1) << 16) << m;
    }
}

TEST_P(EachBuild, LoadReadsEachTableFromItsFirstByte) {
    // The first byte of each table is the lowest of January's red, and here it decides the colour:
    // 0x3B0080FF is 0.00196081..., 255 times which is just over a half, so red 1; with that byte 0
    // the float is 0.00195754..., 255 times which is under a half, so red 0.
    test_support::Bytes image = test_support::MakeModuleImage(build_, 12, FloatTable{}, FloatTable{});
    for (const std::uint64_t offset : {layout_.textTableOffset, layout_.contextTableOffset}) {
        const std::byte firstFloat[] = {std::byte{0xFF}, std::byte{0x80}, std::byte{0x00}, std::byte{0x3B}};
        std::copy(std::begin(firstFloat), std::end(firstFloat), image.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    test_support::WriteWholeFile(path_, image);

    const auto loaded = test_support::LoadedContents(path_);
    ASSERT_TRUE(loaded.has_value());
    MonthColours expected{};
    expected[0] = 0x000001;
    EXPECT_EQ(loaded->colours.text, expected);
    EXPECT_EQ(loaded->colours.context, expected);
}

TEST_P(EachBuild, SaveWithoutEditRewritesOnlyTheTablesQuantised) {
    // Out-of-range values too: they come back clamped.
    const FloatTable text = test_support::SeededComponents(21, -0.5f, 1.5f);
    const FloatTable context = test_support::SeededComponents(22, -0.5f, 1.5f);
    const Bytes original = test_support::MakeModuleImage(build_, 23, text, context);
    test_support::WriteWholeFile(path_, original);

    const auto loaded = test_support::LoadedContents(path_);
    ASSERT_TRUE(loaded.has_value());
    ASSERT_EQ(SaveModule(path_, build_, loaded->colours), std::nullopt);

    Bytes expected = original;
    test_support::PutFloats(expected, layout_.textTableOffset, Quantised(text));
    test_support::PutFloats(expected, layout_.contextTableOffset, Quantised(context));
    const Bytes saved = test_support::ReadWholeFile(path_);
    ASSERT_EQ(saved.size(), original.size());
    EXPECT_TRUE(saved == expected);

    // Only the 288 table bytes may differ; the 12-byte gap between the tables is among the rest.
    const auto context_end = static_cast<std::size_t>(layout_.contextTableOffset) + kColourTableBytes;
    const auto text_start = static_cast<std::size_t>(layout_.textTableOffset);
    EXPECT_EQ(text_start - context_end, 12u);
    for (std::size_t i = context_end; i < text_start; ++i) {
        EXPECT_EQ(saved[i], original[i]) << "gap byte " << i;
    }
}

TEST_P(EachBuild, QuantisedTablesAreWrittenBackBitForBit) {
    const FloatTable text = Quantised(test_support::SeededComponents(31, 0.0f, 1.0f));
    const FloatTable context = Quantised(test_support::SeededComponents(32, 0.0f, 1.0f));
    const Bytes original = test_support::MakeModuleImage(build_, 33, text, context);
    test_support::WriteWholeFile(path_, original);

    const auto loaded = test_support::LoadedContents(path_);
    ASSERT_TRUE(loaded.has_value());
    ASSERT_EQ(SaveModule(path_, build_, loaded->colours), std::nullopt);
    EXPECT_TRUE(test_support::ReadWholeFile(path_) == original);
}

TEST_P(EachBuild, SaveWritesAnEditedMonthAtItsPlace) {
    const Bytes original =
        test_support::MakeModuleImage(build_, 41, Quantised(test_support::SeededComponents(42, 0, 1)),
                                      Quantised(test_support::SeededComponents(43, 0, 1)));
    test_support::WriteWholeFile(path_, original);
    auto loaded = test_support::LoadedContents(path_);
    ASSERT_TRUE(loaded.has_value());
    loaded->colours.text[11] = 0x00FF8000;    // December: red 0, green 128, blue 255
    loaded->colours.context[0] = 0x000000FF;  // January: pure red
    ASSERT_EQ(SaveModule(path_, build_, loaded->colours), std::nullopt);

    Bytes expected = original;
    FloatTable text = test_support::GetFloats(original, layout_.textTableOffset);
    text[33] = 0.0f;
    text[34] = static_cast<float>(128.0 / 255.0);
    text[35] = 1.0f;
    FloatTable context = test_support::GetFloats(original, layout_.contextTableOffset);
    context[0] = 1.0f;
    context[1] = 0.0f;
    context[2] = 0.0f;
    test_support::PutFloats(expected, layout_.textTableOffset, text);
    test_support::PutFloats(expected, layout_.contextTableOffset, context);
    EXPECT_TRUE(test_support::ReadWholeFile(path_) == expected);
}

TEST_P(EachBuild, SaveRefusesAFileWhoseLengthHasChangedAndSaysWhichBuildItExpected) {
    const FloatTable table = test_support::SeededComponents(51, 0, 1);
    const ModuleBuild other = build_ == ModuleBuild::First ? ModuleBuild::Second : ModuleBuild::First;
    Bytes longer = test_support::MakeModuleImage(build_, 52, table, table);
    longer.push_back(std::byte{0});
    // A module of the other build in its place: a known length, but not the one read.
    const Bytes replaced = test_support::MakeModuleImage(other, 53, table, table);
    for (const Bytes& changed : {longer, replaced}) {
        test_support::WriteWholeFile(path_, changed);
        EXPECT_EQ(SaveModule(path_, build_, ModuleColours{}), (LengthChanged{build_, changed.size()}));
        EXPECT_TRUE(test_support::ReadWholeFile(path_) == changed);
    }
}

TEST_P(EachBuild, LoadAndSaveAgreeWithTheModuleInMemory) {
    // Seeded bytes in the tables too: components far outside 0 to 1, not-a-number and the rest.
    const Bytes original = test_support::SeededBytes(static_cast<std::size_t>(layout_.length), 24);
    test_support::WriteWholeFile(path_, original);

    const auto loaded = test_support::LoadedContents(path_);
    ASSERT_TRUE(loaded.has_value());
    const ModuleReading reading = ReadModuleImage(original);
    ASSERT_TRUE(std::holds_alternative<ModuleContents>(reading));
    EXPECT_EQ(std::get<ModuleContents>(reading).colours, loaded->colours);
    EXPECT_EQ(std::get<ModuleContents>(reading).stored, loaded->stored);

    const ModuleColours colours = test_support::SampleColours();
    ASSERT_EQ(SaveModule(path_, build_, colours), std::nullopt);
    const auto copy = ModuleImageWith(original, colours);
    ASSERT_TRUE(std::holds_alternative<Bytes>(copy));
    EXPECT_TRUE(test_support::ReadWholeFile(path_) == std::get<Bytes>(copy));
}

TEST_P(EachBuild, LoadReadsWhatIsStoredOutOfRange) {
    Bytes image = test_support::MakeModuleImage(build_, 25, FloatTable{}, FloatTable{});
    test_support::PutOutOfRangeEntries(image, build_);
    test_support::WriteWholeFile(path_, image);

    const auto loaded = test_support::LoadedContents(path_);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->stored.text[0], (StoredEntry{{0x40000000u, 0x7FC00000u, 0xBF800000u}}));
    EXPECT_EQ(loaded->stored.context[11], (StoredEntry{{0x3F800000u, 0x7F800000u, 0x00000001u}}));
    EXPECT_EQ(loaded->stored.text[1], StoredEntry{});
    EXPECT_EQ(loaded->colours.text[0], 0x0000FFu);
    EXPECT_EQ(loaded->colours.context[11], 0x00FFFFu);
}

TEST_P(EachBuild, CopyIsByteForByteAndNeverReplacesAFile) {
    const Bytes original = test_support::SeededBytes(static_cast<std::size_t>(layout_.length), 26);
    test_support::WriteWholeFile(path_, original);
    const auto copy = folder_ / "vshmain.prx.bak";

    EXPECT_EQ(CopyModule(path_, copy), CopyOutcome::Copied);
    EXPECT_TRUE(test_support::ReadWholeFile(copy) == original);
    EXPECT_TRUE(test_support::ReadWholeFile(path_) == original);

    // Taken names: a file (here the copy itself, made again) and a folder; neither is touched.
    const Bytes other = test_support::SeededBytes(100, 27);
    test_support::WriteWholeFile(copy, other);
    EXPECT_EQ(CopyModule(path_, copy), CopyOutcome::NameTaken);
    EXPECT_TRUE(test_support::ReadWholeFile(copy) == other);
    std::filesystem::create_directory(folder_ / "folder.bak");
    EXPECT_EQ(CopyModule(path_, folder_ / "folder.bak"), CopyOutcome::NameTaken);
    EXPECT_TRUE(std::filesystem::is_empty(folder_ / "folder.bak"));
    EXPECT_TRUE(test_support::ReadWholeFile(path_) == original);
}

INSTANTIATE_TEST_SUITE_P(Builds, EachBuild, ::testing::Values(1, 2));

class ModuleFileFailures : public ::testing::Test {
protected:
    test_support::TemporaryFolder folder_;
};

TEST_F(ModuleFileFailures, LoadOfAMissingFileReportsThePlatformsError) {
    try {
        test_support::LoadedContents(folder_ / "missing.prx");
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Number(), kFileNotFound);
        EXPECT_FALSE(error.Description().empty());
    }
}

TEST_F(ModuleFileFailures, LoadOfAnUnknownLengthIsRefusedWithTheLength) {
    const auto path = folder_ / "other.prx";
    test_support::WriteWholeFile(path, test_support::SeededBytes(344957, 61));
    EXPECT_EQ(LoadModule(path), ModuleReading{UnknownLength{344957}});
}

TEST_F(ModuleFileFailures, SaveNeverCreatesAMissingFile) {
    const auto path = folder_ / "vanished.prx";
    try {
        static_cast<void>(SaveModule(path, ModuleBuild::First, ModuleColours{}));
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Number(), kFileNotFound);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ModuleFileFailures, CopyThatCannotBeMadeLeavesNothing) {
    const auto module = folder_ / "vshmain.prx";
    const Bytes original = test_support::SeededBytes(344956, 72);
    test_support::WriteWholeFile(module, original);
    try {
        static_cast<void>(CopyModule(module, folder_ / "no folder" / "vshmain.prx.bak"));
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_FALSE(error.Description().empty());
    }
    EXPECT_FALSE(std::filesystem::exists(folder_ / "no folder"));
    try {
        static_cast<void>(CopyModule(folder_ / "missing.prx", folder_ / "missing.prx.bak"));
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Number(), kFileNotFound);
    }
    EXPECT_FALSE(std::filesystem::exists(folder_ / "missing.prx.bak"));
    EXPECT_TRUE(test_support::ReadWholeFile(module) == original);
}

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
TEST_F(ModuleFileFailures, CopyNeverFollowsALinkAtItsName) {
    const auto module = folder_ / "vshmain.prx";
    test_support::WriteWholeFile(module, test_support::SeededBytes(344956, 73));
    const auto link = folder_ / "vshmain.prx.bak";
    std::filesystem::create_symlink(folder_ / "elsewhere", link);  // leads nowhere
    EXPECT_EQ(CopyModule(module, link), CopyOutcome::NameTaken);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "elsewhere"));
}
#endif

TEST_F(ModuleFileFailures, ReadingPastTheEndIsAFailureNotZeros) {
    const auto path = folder_ / "short.prx";
    test_support::WriteWholeFile(path, test_support::SeededBytes(200, 71));
    const ModuleFile file = ModuleFile::OpenForReading(path);
    EXPECT_NO_THROW(ReadColours(file, 56));  // exactly the last 144 bytes
    for (std::uint64_t offset : {57u, 199u, 1000u}) {
        try {
            ReadColours(file, offset);
            ADD_FAILURE() << "no error at offset " << offset;
        } catch (const FileError& error) {
            EXPECT_EQ(error.Number(), kEndOfFile);
            EXPECT_FALSE(error.Description().empty());
        }
    }
}

}  // namespace
}  // namespace prismonth
