// The module reader and writer on module bytes held in memory. Bytes of any length: only the two
// known lengths are a module. Bytes of either build's length, with fuzzed tables, read under any
// rounding mode with the floating-point exceptions unmasked: every colour equals the reference
// conversion of its three floats, and no exception traps. A save of fuzzed colours changes no
// byte outside the 288 table bytes, stores each component as the reference float, and reads back
// as the colours saved.

#include <fenv.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <variant>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "colour_tables/module_image.h"
#include "fuzz_support.h"

namespace {

using prismonth::ColourValue;
using prismonth::fuzz::Require;
using Bytes = std::vector<std::byte>;

// The known builds as documented, apart from the code's own table.
struct Build {
    std::size_t length;
    std::size_t textOffset;
    std::size_t contextOffset;
};
constexpr Build kBuilds[] = {{344956, 227048, 226892}, {344436, 227200, 227044}};
constexpr std::size_t kTableBytes = 144;  // 12 months of red, green and blue floats

constexpr int kRoundingModes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
constexpr int kTrappedExceptions = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW | FE_INEXACT;

// The conversion under test runs in a rounding mode of the input's choice, with every
// floating-point exception unmasked: one that the conversion raised would end the run (SIGFPE).
class HostileFloatingPoint {
public:
    explicit HostileFloatingPoint(int mode) {
        std::fesetround(mode);
        std::feclearexcept(FE_ALL_EXCEPT);
        ::feenableexcept(kTrappedExceptions);
    }
    ~HostileFloatingPoint() {
        ::fedisableexcept(FE_ALL_EXCEPT);
        std::feclearexcept(FE_ALL_EXCEPT);
        std::fesetround(FE_TONEAREST);
    }
    HostileFloatingPoint(const HostileFloatingPoint&) = delete;
    HostileFloatingPoint& operator=(const HostileFloatingPoint&) = delete;
};

std::uint32_t LittleEndianAt(const Bytes& module, std::size_t offset) {
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | std::to_integer<std::uint32_t>(module[offset + i]);
    return bits;
}

float FloatAt(const Bytes& module, std::size_t offset) {
    const std::uint32_t bits = LittleEndianAt(module, offset);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::uint32_t BitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The colour of one month by the reference, from the table at offset.
ColourValue ReferenceColour(const Bytes& module, std::size_t offset, std::size_t month) {
    ColourValue colour = 0;
    for (std::size_t component = 0; component < 3; ++component) {
        const int byte = prismonth::fuzz::ReferenceByte(FloatAt(module, offset + 12 * month + 4 * component));
        colour |= static_cast<ColourValue>(byte) << (8 * component);
    }
    return colour;
}

void CheckArbitraryBytes(const Bytes& module) {
    const bool known = module.size() == kBuilds[0].length || module.size() == kBuilds[1].length;
    const prismonth::ModuleReading reading = prismonth::ReadModuleImage(module);
    Require(std::holds_alternative<prismonth::ModuleContents>(reading) == known,
            "bytes are a module exactly when they have a known build's length");
    if (known) return;
    Require(std::get<prismonth::UnknownLength>(reading).length == module.size(), "a refusal gives the length");
    Bytes copy = module;
    Require(std::holds_alternative<prismonth::UnknownLength>(prismonth::WriteModuleImage(copy, {})) && copy == module,
            "bytes of no known length are never written");
}

// Seeded pseudo-random bytes of a build's length: what lies around the tables. Made once a build,
// so that an input's time goes to the tables.
const Bytes& Surroundings(std::size_t build) {
    static const std::array<Bytes, 2> images = [] {
        std::array<Bytes, 2> made;
        std::uint32_t state = 0x9E3779B9u;
        for (std::size_t i = 0; i < made.size(); ++i) {
            made[i].resize(kBuilds[i].length);
            for (std::byte& byte : made[i]) {
                state ^= state << 13, state ^= state >> 17, state ^= state << 5;
                byte = static_cast<std::byte>(state >> 24);
            }
        }
        return made;
    }();
    return images[build];
}

// Whether a and b hold the same bytes from begin to end (memcmp: an instrumented loop over the
// third of a megabyte would take most of the run).
bool SameRange(const Bytes& a, const Bytes& b, std::size_t begin, std::size_t end) {
    return std::memcmp(a.data() + begin, b.data() + begin, end - begin) == 0;
}

void CheckBuild(FuzzedDataProvider& input) {
    const std::size_t buildIndex = input.ConsumeIntegralInRange<std::size_t>(0, 1);
    const Build& build = kBuilds[buildIndex];
    const int mode = kRoundingModes[input.ConsumeIntegralInRange<std::size_t>(0, 3)];

    // The tables from the input (zeros where it ends), amid seeded bytes. The buffers outlive the
    // input, so that no input pays for allocating them.
    static Bytes module;
    module = Surroundings(buildIndex);
    for (const std::size_t offset : {build.textOffset, build.contextOffset}) {
        const std::vector<std::uint8_t> table = input.ConsumeBytes<std::uint8_t>(kTableBytes);
        for (std::size_t i = 0; i < table.size(); ++i) module[offset + i] = static_cast<std::byte>(table[i]);
    }
    prismonth::ModuleColours saved;
    for (ColourValue& colour : saved.text) colour = input.ConsumeIntegral<std::uint32_t>();
    for (ColourValue& colour : saved.context) colour = input.ConsumeIntegral<std::uint32_t>();

    prismonth::ModuleReading reading;
    std::variant<Bytes, prismonth::UnknownLength> written;
    prismonth::ModuleReading readBack;
    {
        const HostileFloatingPoint hostile(mode);
        reading = prismonth::ReadModuleImage(module);
        written = prismonth::ModuleImageWith(module, saved);
        if (const Bytes* image = std::get_if<Bytes>(&written)) readBack = prismonth::ReadModuleImage(*image);
    }

    const auto* contents = std::get_if<prismonth::ModuleContents>(&reading);
    Require(contents != nullptr, "bytes of a known length are a module");
    Require(contents->build == (buildIndex == 0 ? prismonth::ModuleBuild::First : prismonth::ModuleBuild::Second),
            "the build is the one of the length");
    for (std::size_t month = 0; month < 12; ++month) {
        Require(contents->colours.text[month] == ReferenceColour(module, build.textOffset, month),
                "every text colour is the reference conversion of its floats");
        Require(contents->colours.context[month] == ReferenceColour(module, build.contextOffset, month),
                "every context colour is the reference conversion of its floats");
    }

    const Bytes* image = std::get_if<Bytes>(&written);
    Require(image != nullptr && image->size() == module.size(), "a save keeps the length");
    // In both builds the context table comes first.
    Require(SameRange(*image, module, 0, build.contextOffset) &&
                SameRange(*image, module, build.contextOffset + kTableBytes, build.textOffset) &&
                SameRange(*image, module, build.textOffset + kTableBytes, module.size()),
            "a save changes no byte outside the two tables");
    for (std::size_t month = 0; month < 12; ++month) {
        for (std::size_t component = 0; component < 3; ++component) {
            const auto expect = [&](ColourValue colour, std::size_t offset) {
                const unsigned byte = (colour >> (8 * component)) & 0xFFu;
                Require(LittleEndianAt(*image, offset + 12 * month + 4 * component) ==
                            BitsOf(prismonth::fuzz::ReferenceComponent(byte)),
                        "a save stores each component as the nearest float to its byte over 255");
            };
            expect(saved.text[month], build.textOffset);
            expect(saved.context[month], build.contextOffset);
        }
    }
    const auto* again = std::get_if<prismonth::ModuleContents>(&readBack);
    Require(again != nullptr, "a saved module reads");
    for (std::size_t month = 0; month < 12; ++month) {
        Require(again->colours.text[month] == (saved.text[month] & 0xFFFFFFu) &&
                    again->colours.context[month] == (saved.context[month] & 0xFFFFFFu),
                "a saved module reads back as the colours saved, the top byte aside");
    }
    static Bytes inPlace;
    inPlace = module;
    Require(std::holds_alternative<prismonth::ModuleBuild>(prismonth::WriteModuleImage(inPlace, saved)) &&
                SameRange(inPlace, *image, 0, image->size()),
            "a save in place writes what a saved copy holds");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // The input's last byte chooses (FuzzedDataProvider takes numbers from the end): odd, a module
    // of a known build with fuzzed tables; even, the rest of the input as the whole module.
    if (input.ConsumeIntegral<std::uint8_t>() % 2 == 1) {
        CheckBuild(input);
    } else {
        const std::vector<std::uint8_t> rest = input.ConsumeRemainingBytes<std::uint8_t>();
        Bytes module;
        for (const std::uint8_t byte : rest) module.push_back(static_cast<std::byte>(byte));
        CheckArbitraryBytes(module);
    }
    return 0;
}
