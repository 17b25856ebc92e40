// Each program's version block: what Explorer's properties, Task Manager and installers show.

#include <gtest/gtest.h>

#include <windows.h>

#include <cwchar>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "resources/program_resources.h"
#include "support/project_version.h"

namespace prismonth {
namespace {

using test_support::kProjectVersion;

struct ProgramVersion {
    const wchar_t* file;
    const wchar_t* description;
    const wchar_t* internalName;
};

// Failures name the program rather than print the bytes of its case.
void PrintTo(const ProgramVersion& program, std::ostream* out) { *out << test_support::TestName(program.file); }

class VersionBlock : public ::testing::TestWithParam<ProgramVersion> {
protected:
    const std::vector<BYTE> block_ = test_support::VersionBlock(test_support::BuiltFile(GetParam().file));
};

// The version block's strings show the major version, then the minor in two digits, then the patch
// when it is not 0: 1.00, 1.02.3.
std::wstring VersionText() {
    std::wstring text = std::to_wstring(kProjectVersion.major) + L"." + (kProjectVersion.minor < 10 ? L"0" : L"") +
                        std::to_wstring(kProjectVersion.minor);
    if (kProjectVersion.patch != 0) text += L"." + std::to_wstring(kProjectVersion.patch);
    return text;
}

TEST_P(VersionBlock, FixedVersionIsTheProjectVersion) {
    ASSERT_FALSE(block_.empty()) << "no version block";
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block_.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    const auto high = static_cast<DWORD>(MAKELONG(kProjectVersion.minor, kProjectVersion.major));
    const auto low = static_cast<DWORD>(MAKELONG(kProjectVersion.tweak, kProjectVersion.patch));
    EXPECT_EQ(fixed->dwFileVersionMS, high) << "major.minor in the high half";
    EXPECT_EQ(fixed->dwFileVersionLS, low) << "patch.tweak in the low half";
    EXPECT_EQ(fixed->dwProductVersionMS, high);
    EXPECT_EQ(fixed->dwProductVersionLS, low);
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST_P(VersionBlock, StringsAreUsEnglishUnicode) {
    ASSERT_FALSE(block_.empty()) << "no version block";
    std::vector<BYTE> block = block_;

    // Readers find the string table through the translation list, so the two must agree.
    WORD* translation = nullptr;
    UINT length = 0;
    ASSERT_TRUE(
        VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
    ASSERT_EQ(length, 2 * sizeof(WORD)) << "exactly one language";
    EXPECT_EQ(translation[0], 0x0409) << "US English";
    EXPECT_EQ(translation[1], 1200) << "Unicode";

    const std::pair<const wchar_t*, std::wstring> cases[] = {
        {L"CompanyName", L"Quandrel"},          {L"FileDescription", GetParam().description},
        {L"FileVersion", VersionText()},        {L"ProductName", L"Prismonth"},
        {L"ProductVersion", VersionText()},     {L"InternalName", GetParam().internalName},
        {L"OriginalFilename", GetParam().file},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(name)));
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        wchar_t* value = nullptr;
        UINT characters = 0;
        ASSERT_TRUE(VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &characters));
        EXPECT_EQ(std::wstring(value, wcsnlen(value, characters)), expected);
    }
}

// The window's program, and the command-line tool where the tree builds it.
std::vector<ProgramVersion> Programs() {
    std::vector<ProgramVersion> programs = {{L"Prismonth.exe", L"Prismonth", L"Prismonth"}};
#ifdef PRISMONTH_TEST_COMMAND_LINE
    programs.push_back({L"prismonth-cli.exe", L"Prismonth command-line tool", L"prismonth-cli"});
#endif
    return programs;
}

INSTANTIATE_TEST_SUITE_P(Programs, VersionBlock, ::testing::ValuesIn(Programs()),
                         [](const auto& info) { return test_support::TestName(info.param.file); });

}  // namespace
}  // namespace prismonth
