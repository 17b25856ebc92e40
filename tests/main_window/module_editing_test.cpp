#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "module_files/module_tables.h"
#include "main_window/control_ids.h"
#include "main_window/swatch.h"
#include "support/module_fixture.h"
#include "support/window_fixture.h"

namespace prismonth {
namespace {

using namespace control_ids;
using test_support::Bytes;
using test_support::ContextColourOf;
using test_support::FloatTable;
using test_support::Icon;
using test_support::SeenMessageBox;
using test_support::TextColourOf;

class ModuleEditing : public test_support::ModuleWindowTest {
protected:
    std::vector<SeenMessageBox> Save() {
        return MessagesDuring([&] { Click(kSave); });
    }

    void ExpectEditing(bool enabled) {
        for (int id : {kMonthHeading, kTextHeading, kContextHeading, kInstructions, kSave, kTextSwatchBase,
                       kContextSwatchBase + 11, kMonthLabelBase + 6}) {
            EXPECT_EQ(::IsWindowEnabled(Control(id)) != FALSE, enabled) << id;
        }
    }

    static void ExpectOneBox(const std::vector<SeenMessageBox>& seen, const std::wstring& text, Icon icon) {
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].title, L"Prismonth");
        EXPECT_EQ(seen[0].text, text);
        EXPECT_EQ(seen[0].icon, icon);
    }
};

// What a save writes back for a stored component, worked out apart from the program: the
// single-precision product with 255, rounded to the nearest byte (halves to even, the default
// rounding) and clamped, then that byte over 255 as the nearest float.
float Requantised(float component) {
    const float byte = std::clamp(std::nearbyint(component * 255.0f), 0.0f, 255.0f);
    return static_cast<float>(static_cast<double>(byte) / 255.0);
}

TEST(Requantised, MatchesHandWorkedValues) {
    EXPECT_EQ(Requantised(0.0f), 0.0f);
    EXPECT_EQ(Requantised(1.0f), 1.0f);
    EXPECT_EQ(Requantised(-0.5f), 0.0f);
    EXPECT_EQ(Requantised(1.5f), 1.0f);
    EXPECT_EQ(Requantised(0.5f), static_cast<float>(128.0 / 255.0));  // 127.5: the even neighbour
    EXPECT_EQ(Requantised(0.25f), static_cast<float>(64.0 / 255.0));  // 63.75
    EXPECT_EQ(Requantised(0.001953125f), 0.0f);                       // 0.498...
}

class LoadEachBuild : public ModuleEditing, public ::testing::WithParamInterface<int> {};

TEST_P(LoadEachBuild, ShowsBothTablesAndEntersEditing) {
    const auto path = WriteModule(L"vshmain.prx", GetParam());
    EXPECT_TRUE(Open(path).empty());
    ExpectColoursOfTheFixture();
    EXPECT_EQ(FileBoxText(), path.wstring());
    ExpectEditing(true);
}

TEST_P(LoadEachBuild, SaveWithoutEditRewritesOnlyTheTables) {
    // Arbitrary stored floats, some out of range: a save writes them back quantised.
    const ModuleLayout& layout = LayoutOf(test_support::BuildNumbered(GetParam()));
    const FloatTable text = test_support::SeededComponents(5, -0.5f, 1.5f);
    const FloatTable context = test_support::SeededComponents(6, -0.5f, 1.5f);
    const auto path = folder_ / L"vshmain.prx";
    const Bytes original = test_support::MakeModuleImage(layout.build, 7, text, context);
    test_support::WriteWholeFile(path, original);
    ASSERT_TRUE(Open(path).empty());

    ExpectOneBox(Save(), L"Done.", Icon::Information);

    const Bytes saved = test_support::ReadWholeFile(path);
    ASSERT_EQ(saved.size(), original.size());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < saved.size(); ++i) {
        const bool inTables = (i >= layout.textTableOffset && i < layout.textTableOffset + kColourTableBytes) ||
                              (i >= layout.contextTableOffset && i < layout.contextTableOffset + kColourTableBytes);
        if (saved[i] != original[i]) {
            ++changed;
            EXPECT_TRUE(inTables) << "byte " << i << " outside the tables changed";
        }
    }
    EXPECT_GT(changed, 0u);
    const FloatTable writtenText = test_support::GetFloats(saved, layout.textTableOffset);
    const FloatTable writtenContext = test_support::GetFloats(saved, layout.contextTableOffset);
    for (std::size_t i = 0; i < writtenText.size(); ++i) {
        EXPECT_EQ(writtenText[i], Requantised(text[i])) << i;
        EXPECT_EQ(writtenContext[i], Requantised(context[i])) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, LoadEachBuild, ::testing::Values(1, 2));

TEST_F(ModuleEditing, SaveWritesEditedSwatchesAtTheirMonths) {
    const auto path = WriteModule(L"vshmain.prx", 2);
    ASSERT_TRUE(Open(path).empty());
    window_->Recolour({ColourColumn::Text, 3}, RGB(0, 128, 255));
    window_->Recolour({ColourColumn::Context, 11}, RGB(255, 0, 0));
    ExpectOneBox(Save(), L"Done.", Icon::Information);

    const Bytes saved = test_support::ReadWholeFile(path);
    const FloatTable text = test_support::GetFloats(saved, LayoutOf(ModuleBuild::Second).textTableOffset);
    const FloatTable context = test_support::GetFloats(saved, LayoutOf(ModuleBuild::Second).contextTableOffset);
    EXPECT_EQ(text[9], 0.0f);
    EXPECT_EQ(text[10], static_cast<float>(128.0 / 255.0));
    EXPECT_EQ(text[11], 1.0f);
    EXPECT_EQ(context[33], 1.0f);
    EXPECT_EQ(context[34], 0.0f);
    EXPECT_EQ(context[35], 0.0f);
}

TEST_F(ModuleEditing, ALengthOfNoKnownBuildIsRefused) {
    const auto path = folder_ / L"other.prx";
    test_support::WriteWholeFile(path, test_support::SeededBytes(344957, 3));
    ExpectOneBox(Open(path), L"Invalid file!", Icon::Error);
    EXPECT_EQ(FileBoxText(), L"");
    ExpectEditing(false);
    EXPECT_EQ(TextSwatch(0), RGB(255, 255, 255));
}

TEST_F(ModuleEditing, AMissingFileGivesThePlatformsErrorAndChangesNothing) {
    const auto loaded = WriteModule(L"vshmain.prx", 1);
    ASSERT_TRUE(Open(loaded).empty());
    const auto seen = Open(folder_ / L"missing.prx");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].icon, Icon::Error);
    EXPECT_EQ(seen[0].text.rfind(L"Error 2 occurred! (", 0), 0u) << seen[0].text;
    EXPECT_EQ(seen[0].text.back(), L')');
    EXPECT_GT(seen[0].text.size(), std::wstring(L"Error 2 occurred! ()").size());
    EXPECT_EQ(FileBoxText(), loaded.wstring());
    ExpectColoursOfTheFixture();
}

// Holds a file open with no sharing, as another program that has it locked would.
class LockedFile {
public:
    explicit LockedFile(const std::filesystem::path& path)
        : handle_(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {}
    ~LockedFile() { ::CloseHandle(handle_); }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;
    bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

TEST_F(ModuleEditing, AFailedLoadAfterAGoodOneLeavesTheLoadedModuleToSave) {
    // Build 1 is loaded; a locked module of build 2 fails to load; Save must still write build 1's
    // file at build 1's offsets.
    const auto first = WriteModule(L"first.prx", 1, 10);
    const auto second = WriteModule(L"second.prx", 2, 20);
    ASSERT_TRUE(Open(first).empty());
    {
        const LockedFile lock(second);
        ASSERT_TRUE(lock.Held());
        const auto seen = Open(second);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text.rfind(L"Error 32 occurred! (", 0), 0u) << seen[0].text;
    }
    EXPECT_EQ(FileBoxText(), first.wstring());
    ExpectColoursOfTheFixture();

    const Bytes before = test_support::ReadWholeFile(first);
    ExpectOneBox(Save(), L"Done.", Icon::Information);
    EXPECT_TRUE(test_support::ReadWholeFile(first) == before);  // the fixture's colours are already quantised
}

TEST_F(ModuleEditing, SaveAfterARefusedLoadUsesTheLoadedFilesBuild) {
    const auto loaded = WriteModule(L"vshmain.prx", 2);
    ASSERT_TRUE(Open(loaded).empty());
    const auto other = folder_ / L"other.prx";
    test_support::WriteWholeFile(other, test_support::SeededBytes(1000, 4));
    ExpectOneBox(Open(other), L"Invalid file!", Icon::Error);

    window_->Recolour({ColourColumn::Text, 0}, RGB(255, 255, 255));
    ExpectOneBox(Save(), L"Done.", Icon::Information);
    const Bytes saved = test_support::ReadWholeFile(loaded);
    const FloatTable text = test_support::GetFloats(saved, LayoutOf(ModuleBuild::Second).textTableOffset);
    EXPECT_EQ(text[0], 1.0f);
    EXPECT_EQ(text[1], 1.0f);
    EXPECT_EQ(text[2], 1.0f);
}

struct SaveFailureCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> change;  // what happens to the file after the load
    std::wstring textStart;
    bool lockedDuringSave = false;
};

// Gives the file a new length, keeping what fits of its bytes.
std::function<void(const std::filesystem::path&)> ResizeTo(std::size_t length) {
    return [length](const std::filesystem::path& path) {
        Bytes bytes = test_support::ReadWholeFile(path);
        bytes.resize(length, std::byte{0});
        test_support::WriteWholeFile(path, bytes);
    };
}

std::ostream& operator<<(std::ostream& out, const SaveFailureCase& c) { return out << c.name; }

class SaveFailures : public ModuleEditing, public ::testing::WithParamInterface<SaveFailureCase> {};

TEST_P(SaveFailures, EndInABoxAndLeaveTheFileAsItWas) {
    const auto path = WriteModule(L"vshmain.prx", 1);
    ASSERT_TRUE(Open(path).empty());
    window_->Recolour({ColourColumn::Text, 5}, RGB(1, 2, 3));
    GetParam().change(path);
    const bool existed = std::filesystem::exists(path);
    const Bytes before = existed ? test_support::ReadWholeFile(path) : Bytes{};

    std::vector<SeenMessageBox> seen;
    {
        std::optional<LockedFile> lock;
        if (GetParam().lockedDuringSave) {
            lock.emplace(path);
            ASSERT_TRUE(lock->Held());
        }
        seen = Save();
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text.rfind(GetParam().textStart, 0), 0u) << seen[0].text;
    EXPECT_EQ(seen[0].icon, Icon::Error);
    EXPECT_EQ(std::filesystem::exists(path), existed);
    if (existed) {
        EXPECT_TRUE(test_support::ReadWholeFile(path) == before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFailures,
    ::testing::Values(SaveFailureCase{"Vanished", [](const std::filesystem::path& p) { std::filesystem::remove(p); },
                                      L"Error 2 occurred! ("},
                      SaveFailureCase{"OneByteLonger", ResizeTo(344957), L"Invalid file!"},
                      SaveFailureCase{"OneByteShorter", ResizeTo(344955), L"Invalid file!"},
                      SaveFailureCase{"TheOtherBuildsLength", ResizeTo(344436), L"Invalid file!"},
                      SaveFailureCase{"Emptied", ResizeTo(0), L"Invalid file!"},
                      SaveFailureCase{"Locked", [](const std::filesystem::path&) {}, L"Error 32 occurred! (", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModuleEditing, PathsOutsideTheAnsiCodePageLoadAndSave) {
    const auto path = WriteModule(L"vshmain-\u03a9\u03c0\u6708.prx", 1);
    ASSERT_TRUE(Open(path).empty());
    EXPECT_EQ(FileBoxText(), path.wstring());
    ExpectColoursOfTheFixture();
    window_->Recolour({ColourColumn::Context, 0}, RGB(0, 0, 0));
    ExpectOneBox(Save(), L"Done.", Icon::Information);
    const FloatTable context =
        test_support::GetFloats(test_support::ReadWholeFile(path), LayoutOf(ModuleBuild::First).contextTableOffset);
    EXPECT_EQ(context[2], 0.0f);
}

}  // namespace
}  // namespace prismonth
