// Every one of the 2^32 float bit patterns through ComponentToByte in each of the four rounding
// modes, against a reference worked out by the floating-point unit in round-to-nearest. Too long
// for the suite (about a minute on four threads); run it by hand after changing the conversion:
//
//   g++ -std=c++20 -O2 -frounding-math -pthread -I. tests/exhaustive/every_component.cpp \
//       colour_tables/colour_conversion.cpp -o build/every_component && build/every_component
//
// Also checks that the conversion leaves every floating-point flag as it was.

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

#include "colour_tables/colour_conversion.h"

namespace {

struct Mode {
    int mode;
    const char* name;
};

constexpr std::array<Mode, 4> kModes = {
    {{FE_TONEAREST, "to nearest"}, {FE_UPWARD, "upward"}, {FE_DOWNWARD, "downward"}, {FE_TOWARDZERO, "toward zero"}}};

// Call in round-to-nearest. The product of a float and 255 is exact in a double; converting it to
// float rounds it once to single precision, and nearbyint then rounds half to even.
int Reference(float value) {
    if (std::isnan(value) || value <= 0.0f) return 0;
    if (value >= 2.0f) return 255;
    const double exact = static_cast<double>(value) * 255.0;
    const auto single = static_cast<float>(exact);
    return static_cast<int>(std::min(255.0, std::nearbyint(static_cast<double>(single))));
}

constexpr std::uint64_t kPatterns = std::uint64_t{1} << 32;
constexpr std::uint64_t kBlock = std::uint64_t{1} << 16;

std::atomic<std::uint64_t> nextBlock{0};
std::array<std::atomic<std::uint64_t>, kModes.size()> mismatches{};
std::atomic<int> flagged{0};
std::atomic<std::uint64_t> firstMismatch{kPatterns};

void Work() {
    std::vector<std::int16_t> expected(kBlock);
    for (;;) {
        const std::uint64_t start = nextBlock.fetch_add(kBlock);
        if (start >= kPatterns) return;
        std::fesetround(FE_TONEAREST);
        for (std::uint64_t i = 0; i < kBlock; ++i) {
            expected[i] = static_cast<std::int16_t>(Reference(std::bit_cast<float>(static_cast<std::uint32_t>(start + i))));
        }
        for (std::size_t m = 0; m < kModes.size(); ++m) {
            std::fesetround(kModes[m].mode);
            std::feclearexcept(FE_ALL_EXCEPT);
            std::uint64_t wrong = 0;
            for (std::uint64_t i = 0; i < kBlock; ++i) {
                const auto bits = static_cast<std::uint32_t>(start + i);
                if (prismonth::ComponentToByte(std::bit_cast<float>(bits)) != expected[i]) {
                    ++wrong;
                    std::uint64_t seen = firstMismatch.load();
                    while (bits < seen && !firstMismatch.compare_exchange_weak(seen, bits)) {
                    }
                }
            }
            if (std::fetestexcept(FE_ALL_EXCEPT) != 0) flagged.fetch_add(1);
            mismatches[m].fetch_add(wrong);
        }
    }
}

}  // namespace

int main() {
    const unsigned count = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < count; ++i) threads.emplace_back(Work);
    for (std::thread& thread : threads) thread.join();

    bool good = flagged.load() == 0;
    for (std::size_t m = 0; m < kModes.size(); ++m) {
        std::printf("%-12s %llu of %llu patterns differ from the reference\n", kModes[m].name,
                    static_cast<unsigned long long>(mismatches[m].load()), static_cast<unsigned long long>(kPatterns));
        good = good && mismatches[m].load() == 0;
    }
    if (firstMismatch.load() != kPatterns) {
        std::printf("first differing pattern: 0x%08llX\n", static_cast<unsigned long long>(firstMismatch.load()));
    }
    std::printf("blocks that raised a floating-point flag: %d\n", flagged.load());
    return good ? 0 : 1;
}
