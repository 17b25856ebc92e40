// The program's icon: an image for each scale Windows shows it at, each loading at its own size.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "module_files/unique_handle.h"
#include "resources/program_resources.h"

namespace prismonth {
namespace {

using test_support::BuiltFile;
using test_support::ProgramImage;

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

DWORD BigEndianDword(std::string_view bytes, std::size_t at) {
    DWORD value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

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

struct Image {
    int size;
    int bits;
};

// 16 and 32 px are what Windows shows at 100 %, in 256 colours; the others, for 125 % to 200 %,
// Alt+Tab and Explorer's large views, in 32-bit colour.
const std::vector<Image> kImages = {{16, 8}, {20, 32}, {24, 32}, {32, 8}, {40, 32}, {48, 32}, {64, 32}, {256, 32}};

class ProgramIcon : public ::testing::Test {
protected:
    const ProgramImage program_{BuiltFile(L"Prismonth.exe")};
    // The shell shows the group with the lowest id, so the program's icon must be group 1.
    const std::string_view group_ = program_.Resource(RT_GROUP_ICON, 1);
};

TEST_F(ProgramIcon, GroupHoldsEachSizeAtItsDepth) {
    ASSERT_TRUE(program_.Loaded());
    ASSERT_GE(group_.size(), 6u) << "no icon group 1";
    EXPECT_EQ(Word(group_, 0), 0) << "reserved";
    EXPECT_EQ(Word(group_, 2), 1) << "icon, not cursor";
    ASSERT_EQ(group_.size(), 6u + 14 * Word(group_, 4));

    std::vector<Image> found;
    for (const GroupEntry& entry : GroupEntries(group_)) {
        SCOPED_TRACE("image " + std::to_string(entry.id));
        EXPECT_EQ(entry.width, entry.height);
        EXPECT_EQ(entry.planes, 1);
        EXPECT_EQ(entry.colour_count, 0) << "0 means 256 colours or more";
        found.push_back({entry.width, entry.bits_per_pixel});
    }
    ASSERT_EQ(found.size(), kImages.size());
    for (std::size_t i = 0; i < kImages.size(); ++i) {
        EXPECT_EQ(found[i].size, kImages[i].size) << "image " << i;
        EXPECT_EQ(found[i].bits, kImages[i].bits) << kImages[i].size << " px";
    }
}

// The image's own header must say what the group says: the shell picks by the group's figures,
// then reads the image. A PNG image is a whole PNG file, 8-bit RGBA.
void ExpectImageAsListed(std::string_view image, const GroupEntry& entry) {
    constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
    if (image.substr(0, 8) == kPngSignature) {
        ASSERT_GE(image.size(), 33u);
        EXPECT_EQ(image.substr(12, 4), "IHDR");
        EXPECT_EQ(BigEndianDword(image, 16), static_cast<DWORD>(entry.width));
        EXPECT_EQ(BigEndianDword(image, 20), static_cast<DWORD>(entry.height));
        EXPECT_EQ(static_cast<int>(image[24]), 8) << "bits per channel";
        EXPECT_EQ(static_cast<int>(image[25]), 6) << "RGBA";
        EXPECT_EQ(entry.bits_per_pixel, 32);
        return;
    }
    ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER header{};
    std::memcpy(&header, image.data(), sizeof header);
    EXPECT_EQ(header.biSize, sizeof(BITMAPINFOHEADER));
    EXPECT_EQ(header.biWidth, entry.width);
    EXPECT_EQ(header.biHeight, 2 * entry.height) << "colour and mask rows";
    EXPECT_EQ(header.biBitCount, entry.bits_per_pixel);
    EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));
}

using UniqueIcon = UniqueHandle<HICON, &::DestroyIcon>;
using UniqueBitmap = UniqueHandle<HBITMAP, &::DeleteObject>;
using UniqueMemoryDc = UniqueHandle<HDC, &::DeleteDC>;

constexpr COLORREF kBackground = RGB(255, 0, 255);

// The icon drawn as the shell draws it, over a background: the pixels that show, top-down.
std::vector<COLORREF> Drawn(HICON icon, int size) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = size;
    format.bmiHeader.biHeight = -size;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const UniqueBitmap canvas(::CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    const UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    if (!canvas || !dc) return {};
    const HGDIOBJ old = ::SelectObject(dc.Get(), canvas.Get());
    const RECT all{0, 0, size, size};
    HBRUSH brush = ::CreateSolidBrush(kBackground);
    ::FillRect(dc.Get(), &all, brush);
    ::DeleteObject(brush);
    const bool drawn = ::DrawIconEx(dc.Get(), 0, 0, icon, size, size, 0, nullptr, DI_NORMAL) != FALSE;
    ::GdiFlush();
    std::vector<COLORREF> pixels;
    if (drawn) {
        const auto* quads = static_cast<const RGBQUAD*>(bits);
        for (int i = 0; i < size * size; ++i)
            pixels.push_back(RGB(quads[i].rgbRed, quads[i].rgbGreen, quads[i].rgbBlue));
    }
    ::SelectObject(dc.Get(), old);
    return pixels;
}

TEST_F(ProgramIcon, EachImageLoadsAndDrawsAtItsOwnSize) {
    ASSERT_TRUE(program_.Loaded());
    const std::vector<GroupEntry> entries = GroupEntries(group_);
    ASSERT_EQ(entries.size(), kImages.size());

    for (const GroupEntry& entry : entries) {
        SCOPED_TRACE(std::to_string(entry.width) + "x" + std::to_string(entry.height));
        const std::string_view image = program_.Resource(RT_ICON, entry.id);
        ASSERT_EQ(image.size(), entry.bytes) << "group entry and image disagree on the size";
        ExpectImageAsListed(image, entry);

        std::vector<BYTE> bytes(image.begin(), image.end());
        const UniqueIcon icon(CreateIconFromResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()), TRUE, 0x00030000,
                                                       entry.width, entry.height, LR_DEFAULTCOLOR));
        ASSERT_TRUE(icon) << "Windows cannot make an icon of it";
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon.Get(), &info));
        const UniqueBitmap colour(info.hbmColor);
        const UniqueBitmap mask(info.hbmMask);
        ASSERT_TRUE(colour) << "a colour image, not a mask only";
        BITMAP colourBitmap{};
        ASSERT_NE(GetObjectW(colour.Get(), sizeof colourBitmap, &colourBitmap), 0);
        EXPECT_EQ(colourBitmap.bmWidth, entry.width);
        EXPECT_EQ(colourBitmap.bmHeight, entry.height);

        // Transparent where nothing is drawn, above the page beside the rings; opaque on the page.
        const std::vector<COLORREF> pixels = Drawn(icon.Get(), entry.width);
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(entry.width * entry.height));
        EXPECT_EQ(pixels[0], kBackground) << "top left";
        EXPECT_EQ(pixels[entry.width - 1], kBackground) << "top right";
        EXPECT_NE(pixels[(entry.height / 2) * entry.width + entry.width / 2], kBackground) << "middle";

        // The lookup the shell uses picks this image when asked for its size.
        std::vector<BYTE> directory(group_.begin(), group_.end());
        EXPECT_EQ(LookupIconIdFromDirectoryEx(directory.data(), TRUE, entry.width, entry.height, LR_DEFAULTCOLOR),
                  entry.id);
    }
}

}  // namespace
}  // namespace prismonth
