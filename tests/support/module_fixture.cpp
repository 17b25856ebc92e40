#include "support/module_fixture.h"

#include <cstdio>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "colour_tables/bit_cast.h"
#include "module_files/module_tables.h"

namespace prismonth::test_support {

TemporaryFolder::TemporaryFolder() {
    static std::mt19937 names{std::random_device{}()};
    path_ = std::filesystem::temp_directory_path() / ("prismonth-test-" + std::to_string(names()));
    std::filesystem::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

Bytes SeededBytes(std::size_t length, std::uint32_t seed) {
    std::mt19937 generator(seed);
    Bytes bytes(length);
    for (auto& byte : bytes) {
        byte = static_cast<std::byte>(generator() & 0xFFu);
    }
    return bytes;
}

FloatTable SeededComponents(std::uint32_t seed, float low, float high) {
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> distribution(low, high);
    FloatTable table{};
    for (auto& component : table) {
        component = distribution(generator);
    }
    return table;
}

void PutFloats(Bytes& image, std::uint64_t offset, const FloatTable& table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        auto bits = BitCast<std::uint32_t>(table[i]);
        for (std::size_t b = 0; b < 4; ++b) {
            image.at(offset + 4 * i + b) = static_cast<std::byte>((bits >> (8 * b)) & 0xFFu);
        }
    }
}

FloatTable GetFloats(const Bytes& image, std::uint64_t offset) {
    FloatTable table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::uint32_t bits = 0;
        for (std::size_t b = 0; b < 4; ++b) {
            bits |= std::to_integer<std::uint32_t>(image.at(offset + 4 * i + b)) << (8 * b);
        }
        table[i] = BitCast<float>(bits);
    }
    return table;
}

FloatTable TableOfColours(const std::array<ColourValue, 12>& colours) {
    // Worked out here rather than by the program's conversion, so that a fault in that conversion
    // fails the tests that load these tables instead of cancelling itself out.
    FloatTable table{};
    for (std::size_t m = 0; m < colours.size(); ++m) {
        for (std::size_t component = 0; component < 3; ++component) {
            const unsigned byte = (colours[m] >> (8 * component)) & 0xFFu;
            table[3 * m + component] = static_cast<float>(byte / 255.0);
        }
    }
    return table;
}

ModuleBuild BuildNumbered(int number) {
    if (const std::optional<ModuleBuild> build = prismonth::BuildNumbered(number)) return *build;
    throw std::invalid_argument("no build " + std::to_string(number));
}

Bytes MakeModuleImage(ModuleBuild build, std::uint32_t seed, const FloatTable& text, const FloatTable& context) {
    const ModuleLayout& layout = LayoutOf(build);
    Bytes image = SeededBytes(static_cast<std::size_t>(layout.length), seed);
    PutFloats(image, layout.textTableOffset, text);
    PutFloats(image, layout.contextTableOffset, context);
    return image;
}

void PutOutOfRangeEntries(Bytes& image, ModuleBuild build) {
    // Little-endian floats: 2.0, a quiet NaN, -1.0; then 1.0, +infinity, the least subnormal.
    constexpr std::uint8_t kJanuaryText[12] = {0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0xC0, 0x7F, 0x00, 0x00, 0x80, 0xBF};
    constexpr std::uint8_t kDecemberContext[12] = {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00,
                                                   0x80, 0x7F, 0x01, 0x00, 0x00, 0x00};
    const ModuleLayout& layout = LayoutOf(build);
    for (std::size_t i = 0; i < 12; ++i) {
        image.at(layout.textTableOffset + i) = static_cast<std::byte>(kJanuaryText[i]);
        image.at(layout.contextTableOffset + 11 * 12 + i) = static_cast<std::byte>(kDecemberContext[i]);
    }
}

std::optional<ModuleContents> LoadedContents(const std::filesystem::path& path) {
    const ModuleReading reading = LoadModule(path);
    if (const auto* contents = std::get_if<ModuleContents>(&reading)) {
        return *contents;
    }
    return std::nullopt;
}

std::filesystem::path PathOfLength(const std::filesystem::path& folder, std::size_t length,
                                   const std::filesystem::path& name) {
    // Two separators: before the padding folder and before the name.
    const std::size_t fixed = folder.native().size() + name.native().size() + 2;
    if (length <= fixed) throw std::invalid_argument("no room for a folder in a path that short");
    const auto padding = folder / std::filesystem::path::string_type(length - fixed, 'p');
    std::filesystem::create_directories(padding);
    return padding / name;
}

namespace {

// The C library's wide open on Windows, so that fixture names may hold any character.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

UniqueFile OpenFile(const std::filesystem::path& path, bool write) {
#ifdef _WIN32
    return UniqueFile(_wfopen(path.c_str(), write ? L"wb" : L"rb"));
#else
    return UniqueFile(std::fopen(path.c_str(), write ? "wb" : "rb"));
#endif
}

}  // namespace

void WriteWholeFile(const std::filesystem::path& path, const Bytes& bytes) {
    const UniqueFile file = OpenFile(path, true);
    // An empty file gets no write at all: fwrite is not to be handed the null data of an empty vector.
    if (!file || (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())) {
        throw std::runtime_error("cannot write fixture " + path.string());
    }
}

Bytes ReadWholeFile(const std::filesystem::path& path) {
    const UniqueFile file = OpenFile(path, false);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    Bytes bytes;
    std::byte buffer[65536];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    return bytes;
}

}  // namespace prismonth::test_support
