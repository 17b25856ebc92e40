// Checks the resources linked into the built program: manifest, version block and icon.

#include <gtest/gtest.h>

#include "support/program_path.h"
#include "support/project_version.h"
#include <windows.h>

#include <cctype>
#include <cstring>
#include <cwchar>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace prismonth {
namespace {

using test_support::kProjectVersion;
using test_support::ProgramPath;

// The program mapped for reading its resources only: nothing in it runs.
class ProgramImage {
public:
    ProgramImage()
        : module_(LoadLibraryExW(ProgramPath().c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
    ~ProgramImage() {
        if (module_ != nullptr) FreeLibrary(module_);
    }
    ProgramImage(const ProgramImage&) = delete;
    ProgramImage& operator=(const ProgramImage&) = delete;

    HMODULE get() const { return module_; }

    // The resource's bytes, empty when it is missing.
    std::string_view Resource(LPCWSTR type, WORD id) const {
        HRSRC found = FindResourceW(module_, MAKEINTRESOURCEW(id), type);
        if (found == nullptr) return {};
        HGLOBAL loaded = LoadResource(module_, found);
        if (loaded == nullptr) return {};
        return {static_cast<const char*>(LockResource(loaded)), SizeofResource(module_, found)};
    }

private:
    HMODULE module_;
};

#define ASSERT_PROGRAM_LOADED(image) \
    ASSERT_NE((image).get(), nullptr) << "cannot load " << ::testing::PrintToString(ProgramPath())

WORD Word(std::string_view bytes, std::size_t at) {
    WORD value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

DWORD Dword(std::string_view bytes, std::size_t at) {
    DWORD value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

// ---- Manifest ----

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

TEST(ProgramResources, ManifestAsksForCommonControlsSix) {
    ProgramImage program;
    ASSERT_PROGRAM_LOADED(program);
    // Id 1 is the manifest the loader reads when the program starts.
    const std::string_view manifest = program.Resource(RT_MANIFEST, 1);
    ASSERT_FALSE(manifest.empty()) << "no manifest resource 1";

    const std::size_t assembly = manifest.find("<assembly");
    ASSERT_NE(assembly, std::string_view::npos);
    const std::size_t dependency = manifest.find("<dependentAssembly");
    ASSERT_NE(dependency, std::string_view::npos);
    EXPECT_EQ(Count(manifest, "<dependentAssembly"), 1u) << "only the common controls are wanted";

    const std::string_view root = Element(manifest, "assembly", assembly);
    const std::string_view own = Element(manifest, "assemblyIdentity", assembly);
    const std::string_view wanted = Element(manifest, "assemblyIdentity", dependency);
    ASSERT_LT(manifest.find("<assemblyIdentity", assembly), dependency) << "own identity comes first";

    const struct {
        std::string_view element_name;
        std::string_view element;
        std::string_view attribute;
        std::string expected;
    } cases[] = {
        {"assembly", root, "xmlns", "urn:schemas-microsoft-com:asm.v1"},
        {"assembly", root, "manifestVersion", "1.0"},
        {"own identity", own, "name", "Quandrel.Prismonth"},
        {"own identity", own, "version", test_support::FourPartVersion()},
        {"own identity", own, "processorArchitecture", "X86"},
        {"own identity", own, "type", "win32"},
        {"dependency", wanted, "name", "Microsoft.Windows.Common-Controls"},
        {"dependency", wanted, "version", "6.0.0.0"},
        {"dependency", wanted, "processorArchitecture", "X86"},
        {"dependency", wanted, "publicKeyToken", "6595b64144ccf1df"},
        {"dependency", wanted, "type", "win32"},
        {"dependency", wanted, "language", "*"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Attribute(c.element, c.attribute), c.expected) << c.element_name << " " << c.attribute;
    }
}

TEST(ProgramResources, ManifestLeavesTheExecutionLevelAlone) {
    ProgramImage program;
    ASSERT_PROGRAM_LOADED(program);
    const std::string_view manifest = program.Resource(RT_MANIFEST, 1);
    ASSERT_FALSE(manifest.empty());
    EXPECT_EQ(manifest.find("requestedExecutionLevel"), std::string_view::npos);
    EXPECT_EQ(manifest.find("trustInfo"), std::string_view::npos);
}

// ---- Version block ----

std::vector<BYTE> VersionBlock() {
    const std::wstring path = ProgramPath();
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
    if (size == 0) return {};
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data())) return {};
    return block;
}

// The version block's strings show the major version, then the minor in two digits, then the patch
// when it is not 0: 1.00, 1.02.3.
std::wstring VersionText() {
    std::wstring text = std::to_wstring(kProjectVersion.major) + L"." + (kProjectVersion.minor < 10 ? L"0" : L"") +
                        std::to_wstring(kProjectVersion.minor);
    if (kProjectVersion.patch != 0) text += L"." + std::to_wstring(kProjectVersion.patch);
    return text;
}

TEST(ProgramResources, FixedVersionIsTheProjectVersion) {
    std::vector<BYTE> block = VersionBlock();
    ASSERT_FALSE(block.empty()) << "no version block";
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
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

TEST(ProgramResources, VersionStringsAreUsEnglishUnicode) {
    std::vector<BYTE> block = VersionBlock();
    ASSERT_FALSE(block.empty()) << "no version block";

    // Readers find the string table through the translation list, so the two must agree.
    WORD* translation = nullptr;
    UINT length = 0;
    ASSERT_TRUE(
        VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
    ASSERT_EQ(length, 2 * sizeof(WORD)) << "exactly one language";
    EXPECT_EQ(translation[0], 0x0409) << "US English";
    EXPECT_EQ(translation[1], 1200) << "Unicode";

    const std::pair<const wchar_t*, std::wstring> cases[] = {
        {L"CompanyName", L"Quandrel"},           {L"FileDescription", L"Prismonth"}, {L"FileVersion", VersionText()},
        {L"ProductName", L"Prismonth"},          {L"ProductVersion", VersionText()}, {L"InternalName", L"Prismonth"},
        {L"OriginalFilename", L"Prismonth.exe"},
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

// ---- Icon ----

// One entry of an icon group: the packed 14-byte record that points at an RT_ICON resource.
struct GroupEntry {
    int width;
    int height;
    int colour_count;
    int planes;
    int bits_per_pixel;
    DWORD bytes;
    WORD id;
};

std::vector<GroupEntry> GroupEntries(std::string_view group) {
    std::vector<GroupEntry> entries;
    if (group.size() < 6) return entries;
    const WORD count = Word(group, 4);
    for (std::size_t i = 0, at = 6; i < count && at + 14 <= group.size(); ++i, at += 14) {
        // Width and height 0 stand for 256.
        const int width = static_cast<unsigned char>(group[at]) == 0 ? 256 : static_cast<unsigned char>(group[at]);
        const int height =
            static_cast<unsigned char>(group[at + 1]) == 0 ? 256 : static_cast<unsigned char>(group[at + 1]);
        entries.push_back({width, height, static_cast<unsigned char>(group[at + 2]), Word(group, at + 4),
                           Word(group, at + 6), Dword(group, at + 8), Word(group, at + 12)});
    }
    return entries;
}

TEST(ProgramResources, IconGroupHoldsSixteenAndThirtyTwoAtEightBits) {
    ProgramImage program;
    ASSERT_PROGRAM_LOADED(program);
    // The shell shows the group with the lowest id, so the program's icon must be group 1.
    const std::string_view group = program.Resource(RT_GROUP_ICON, 1);
    ASSERT_GE(group.size(), 6u) << "no icon group 1";
    EXPECT_EQ(Word(group, 0), 0) << "reserved";
    EXPECT_EQ(Word(group, 2), 1) << "icon, not cursor";
    ASSERT_EQ(Word(group, 4), 2) << "image count";
    ASSERT_EQ(group.size(), 6u + 2 * 14);

    std::set<int> sizes;
    for (const GroupEntry& entry : GroupEntries(group)) {
        SCOPED_TRACE("image " + std::to_string(entry.id));
        EXPECT_EQ(entry.width, entry.height);
        EXPECT_EQ(entry.bits_per_pixel, 8);
        EXPECT_EQ(entry.planes, 1);
        EXPECT_EQ(entry.colour_count, 0) << "0 means 256 colours";
        sizes.insert(entry.width);
    }
    EXPECT_EQ(sizes, (std::set<int>{16, 32}));
}

TEST(ProgramResources, EachIconImageLoadsAtItsOwnSize) {
    ProgramImage program;
    ASSERT_PROGRAM_LOADED(program);
    const std::string_view group = program.Resource(RT_GROUP_ICON, 1);
    const std::vector<GroupEntry> entries = GroupEntries(group);
    ASSERT_EQ(entries.size(), 2u);

    for (const GroupEntry& entry : entries) {
        SCOPED_TRACE(std::to_string(entry.width) + "x" + std::to_string(entry.height));
        const std::string_view image = program.Resource(RT_ICON, entry.id);
        ASSERT_EQ(image.size(), entry.bytes) << "group entry and image disagree on the size";
        ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));

        // The image itself must be what the group says: the shell picks by the group's figures.
        BITMAPINFOHEADER header{};
        std::memcpy(&header, image.data(), sizeof header);
        EXPECT_EQ(header.biSize, sizeof(BITMAPINFOHEADER));
        EXPECT_EQ(header.biWidth, entry.width);
        EXPECT_EQ(header.biHeight, 2 * entry.height) << "colour and mask rows";
        EXPECT_EQ(header.biBitCount, 8);
        EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));

        std::vector<BYTE> bytes(image.begin(), image.end());
        HICON icon = CreateIconFromResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()), TRUE, 0x00030000,
                                              entry.width, entry.height, LR_DEFAULTCOLOR);
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP colour{};
        EXPECT_NE(info.hbmColor, nullptr) << "a colour image, not a mask only";
        if (info.hbmColor != nullptr) {
            ASSERT_NE(GetObjectW(info.hbmColor, sizeof colour, &colour), 0);
            EXPECT_EQ(colour.bmWidth, entry.width);
            EXPECT_EQ(colour.bmHeight, entry.height);
            DeleteObject(info.hbmColor);
        }
        if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
        DestroyIcon(icon);

        // The lookup the shell uses picks this image when asked for its size.
        std::vector<BYTE> directory(group.begin(), group.end());
        EXPECT_EQ(LookupIconIdFromDirectoryEx(directory.data(), TRUE, entry.width, entry.height, LR_DEFAULTCOLOR),
                  entry.id);
    }
}

}  // namespace
}  // namespace prismonth
