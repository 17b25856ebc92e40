// What Windows reads from each program's manifest when the program starts.

#include <gtest/gtest.h>

#include <windows.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "resources/program_resources.h"
#include "support/project_version.h"

namespace prismonth {
namespace {

using test_support::ActivationContext;
using test_support::BuiltFile;
using test_support::ProgramImage;

// The namespaces of the settings, as Microsoft documents them for application manifests.
constexpr const wchar_t* kSettings2005 = L"http://schemas.microsoft.com/SMI/2005/WindowsSettings";
constexpr const wchar_t* kSettings2016 = L"http://schemas.microsoft.com/SMI/2016/WindowsSettings";
constexpr const wchar_t* kSettings2019 = L"http://schemas.microsoft.com/SMI/2019/WindowsSettings";

struct Setting {
    const wchar_t* xmlNamespace;
    const wchar_t* name;
    std::optional<std::wstring> expected;  // nothing: the manifest must not declare it
};

struct ProgramManifest {
    const wchar_t* file;
    const char* identity;
    bool commonControls;
    std::vector<Setting> settings;
};

// Failures name the program rather than print the bytes of its case.
void PrintTo(const ProgramManifest& program, std::ostream* out) { *out << test_support::TestName(program.file); }

class Manifest : public ::testing::TestWithParam<ProgramManifest> {
protected:
    const std::wstring program_ = BuiltFile(GetParam().file);
};

// The ids Microsoft gives each system for supportedOS.
const std::set<std::wstring> kWindowsSevenToEleven = {
    L"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // Windows 7
    L"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // Windows 8
    L"{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // Windows 8.1
    L"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // Windows 10 and 11
};

TEST_P(Manifest, DeclaresWindowsSevenToEleven) {
    const ActivationContext context(program_);
    ASSERT_TRUE(context.Made()) << "the manifest does not make an activation context: error " << context.Error();
    EXPECT_EQ(context.SupportedSystems(), kWindowsSevenToEleven);
}

TEST_P(Manifest, RunsWithTheUsersRightsAndNoVirtualisedFiles) {
    const ActivationContext context(program_);
    ASSERT_TRUE(context.Made()) << "error " << context.Error();
    // Any declared level turns UAC's file virtualisation off; as the invoker asks for no elevation.
    const ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level = context.RunLevel();
    EXPECT_EQ(level.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
    EXPECT_EQ(level.UiAccess, 0u);
}

TEST_P(Manifest, WindowsSettingsInTheirOwnNamespaces) {
    const ActivationContext context(program_);
    ASSERT_TRUE(context.Made()) << "error " << context.Error();
    for (const Setting& setting : GetParam().settings) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(setting.name)));
        EXPECT_EQ(context.Setting(setting.xmlNamespace, setting.name), setting.expected);
    }
}

// ---- The manifest's own text ----

// The first <tag ...> element at or after `from`, as text; empty when there is none.
std::string_view Element(std::string_view xml, std::string_view tag, std::size_t from = 0) {
    std::string opening(1, '<');
    opening.append(tag);
    const std::size_t start = xml.find(opening, from);
    if (start == std::string_view::npos) return {};
    const std::size_t end = xml.find('>', start);
    if (end == std::string_view::npos) return {};
    return xml.substr(start, end - start + 1);
}

// The value of attribute `name` in an element, or a marker saying it is missing.
std::string Attribute(std::string_view element, std::string_view name) {
    const std::string key = std::string(name) + "=\"";
    for (std::size_t at = element.find(key); at != std::string_view::npos; at = element.find(key, at + 1)) {
        // Whole names only: "name" must not match the end of some other attribute's name.
        if (at == 0 || !std::isspace(static_cast<unsigned char>(element[at - 1]))) continue;
        const std::size_t value = at + key.size();
        return std::string(element.substr(value, element.find('"', value) - value));
    }
    return "<missing>";
}

std::size_t Count(std::string_view text, std::string_view what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

TEST_P(Manifest, NamesTheProgramAndOnlyTheAssembliesItUses) {
    const ProgramImage program(program_);
    ASSERT_TRUE(program.Loaded()) << "cannot load " << ::testing::PrintToString(program_);
    const std::string_view manifest = program.Resource(RT_MANIFEST, 1);
    ASSERT_FALSE(manifest.empty()) << "no manifest resource 1";

    const std::size_t assembly = manifest.find("<assembly");
    ASSERT_NE(assembly, std::string_view::npos);
    const std::string_view root = Element(manifest, "assembly", assembly);
    // The identity must be the first element in the assembly.
    const std::size_t firstElement = manifest.find('<', manifest.find('>', assembly));
    ASSERT_EQ(manifest.find("<assemblyIdentity", assembly), firstElement);
    const std::string_view own = Element(manifest, "assemblyIdentity", assembly);

    const struct {
        std::string_view element_name;
        std::string_view element;
        std::string_view attribute;
        std::string expected;
    } cases[] = {
        {"assembly", root, "xmlns", "urn:schemas-microsoft-com:asm.v1"},
        {"assembly", root, "manifestVersion", "1.0"},
        {"own identity", own, "name", GetParam().identity},
        {"own identity", own, "version", test_support::FourPartVersion()},
        {"own identity", own, "processorArchitecture", "X86"},
        {"own identity", own, "type", "win32"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Attribute(c.element, c.attribute), c.expected) << c.element_name << " " << c.attribute;
    }

    if (!GetParam().commonControls) {
        EXPECT_EQ(Count(manifest, "<dependentAssembly"), 0u) << "a console program needs no assembly";
        return;
    }
    const std::size_t dependency = manifest.find("<dependentAssembly");
    ASSERT_NE(dependency, std::string_view::npos);
    EXPECT_EQ(Count(manifest, "<dependentAssembly"), 1u) << "only the common controls are wanted";
    const std::string_view wanted = Element(manifest, "assemblyIdentity", dependency);
    const std::pair<std::string_view, std::string_view> dependencyCases[] = {
        {"name", "Microsoft.Windows.Common-Controls"}, {"version", "6.0.0.0"}, {"processorArchitecture", "X86"},
        {"publicKeyToken", "6595b64144ccf1df"},        {"type", "win32"},      {"language", "*"},
    };
    for (const auto& [attribute, expected] : dependencyCases) {
        EXPECT_EQ(Attribute(wanted, attribute), expected) << "dependency " << attribute;
    }
}

// The window's program, and the command-line tool where the tree builds it.
std::vector<ProgramManifest> Programs() {
    std::vector<ProgramManifest> programs = {
        {L"Prismonth.exe",
         "Quandrel.Prismonth",
         true,
         {
             // Per-monitor v2 from Windows 10 1703, per monitor on 1607, which reads this
             // setting alone.
             {kSettings2016, L"dpiAwareness", L"PerMonitorV2, PerMonitor"},
             // Before 1607: per monitor on 8.1, the system's DPI on 7 and 8.
             {kSettings2005, L"dpiAware", L"true/pm"},
             {kSettings2016, L"longPathAware", L"true"},
             {kSettings2019, L"activeCodePage", std::nullopt},
         }},
    };
#ifdef PRISMONTH_TEST_COMMAND_LINE
    programs.push_back({L"prismonth-cli.exe",
                        "Quandrel.Prismonth.CommandLine",
                        false,
                        {
                            {kSettings2016, L"longPathAware", L"true"},
                            // Its text never passes through the code page: no UTF-8 code page.
                            {kSettings2019, L"activeCodePage", std::nullopt},
                            // It has no window to lay out.
                            {kSettings2016, L"dpiAwareness", std::nullopt},
                            {kSettings2005, L"dpiAware", std::nullopt},
                        }});
#endif
    return programs;
}

INSTANTIATE_TEST_SUITE_P(Programs, Manifest, ::testing::ValuesIn(Programs()),
                         [](const auto& info) { return test_support::TestName(info.param.file); });

}  // namespace
}  // namespace prismonth
