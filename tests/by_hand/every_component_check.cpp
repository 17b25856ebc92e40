// By hand, not a test the suite runs (it takes minutes): every one of the 2^32 float bit patterns
// through ComponentToByte in each of the four rounding modes, against a reference worked out by
// the floating-point unit itself in round-to-nearest: the single-precision product with 255,
// rounded half to even to a whole number, clamped to 0-255, not-a-number as 0. The conversion
// must also leave every floating-point exception flag clear. Then every byte through
// ColourToEntry and back, in each mode. Prints what it found; exits 1 on any difference.
//   every_component_check [THREADS]

#include <atomic>
#include <cfenv>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "colour_tables/colour_conversion.h"

namespace {

constexpr int kModes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
constexpr const char* kModeNames[] = {"to nearest", "upward", "downward", "toward zero"};
constexpr int kModeCount = 4;
constexpr std::uint64_t kPatterns = std::uint64_t{1} << 32;
constexpr std::uint64_t kBlock = std::uint64_t{1} << 20;
constexpr int kMostReported = 10;

float FloatOf(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// In round-to-nearest only. volatile: the compiler must not fold or widen the product.
int ReferenceByte(float value) {
    if (std::isnan(value)) return 0;
    volatile float product = value * 255.0f;
    const float whole = std::nearbyint(product);
    if (whole <= 0.0f) return 0;
    if (whole >= 255.0f) return 255;
    return static_cast<int>(whole);
}

// Whether fesetround takes effect on this target: 1/3 rounds up or down with the mode.
bool ModesTakeEffect() {
    volatile float one = 1.0f;
    volatile float three = 3.0f;
    float thirds[kModeCount] = {};
    for (int mode = 0; mode < kModeCount; ++mode) {
        if (std::fesetround(kModes[mode]) != 0 || std::fegetround() != kModes[mode]) return false;
        thirds[mode] = one / three;
    }
    std::fesetround(FE_TONEAREST);
    // 1/3 lies nearer the float above it.
    return thirds[0] == thirds[1] && thirds[1] > thirds[2] && thirds[2] == thirds[3];
}

struct Findings {
    std::atomic<std::uint64_t> differences[kModeCount] = {};
    std::atomic<std::uint64_t> flagsRaised[kModeCount] = {};
    std::mutex reporting;
    int reported = 0;

    void Report(int mode, std::uint32_t bits, int expected, int actual) {
        differences[mode].fetch_add(1);
        const std::lock_guard<std::mutex> lock(reporting);
        if (reported++ >= kMostReported) return;
        std::printf("  %s: 0x%08" PRIX32 " (%.9g) gives %d, the reference %d\n", kModeNames[mode], bits,
                    static_cast<double>(FloatOf(bits)), actual, expected);
    }
};

// Blocks of patterns taken in turn by each thread, so that all finish together.
void CheckBlocks(std::atomic<std::uint64_t>& next, Findings& findings) {
    std::vector<std::uint8_t> expected(kBlock);
    for (;;) {
        const std::uint64_t start = next.fetch_add(kBlock);
        if (start >= kPatterns) return;
        std::fesetround(FE_TONEAREST);
        for (std::uint64_t i = 0; i < kBlock; ++i) {
            expected[i] = static_cast<std::uint8_t>(ReferenceByte(FloatOf(static_cast<std::uint32_t>(start + i))));
        }
        for (int mode = 0; mode < kModeCount; ++mode) {
            std::fesetround(kModes[mode]);
            std::feclearexcept(FE_ALL_EXCEPT);
            for (std::uint64_t i = 0; i < kBlock; ++i) {
                const auto bits = static_cast<std::uint32_t>(start + i);
                const int actual = prismonth::ComponentToByte(FloatOf(bits));
                if (actual != expected[i]) {
                    findings.Report(mode, bits, expected[i], actual);
                }
            }
            if (std::fetestexcept(FE_ALL_EXCEPT) != 0) findings.flagsRaised[mode].fetch_add(1);
        }
    }
}

// Every byte as the stored float and back, in each mode; the float must be the nearest one to
// the byte over 255 (worked out in round-to-nearest, in double precision).
int CheckBytes() {
    int wrong = 0;
    for (int mode = 0; mode < kModeCount; ++mode) {
        for (unsigned byte = 0; byte < 256; ++byte) {
            std::fesetround(FE_TONEAREST);
            const auto nearest = static_cast<float>(static_cast<double>(byte) / 255.0);
            std::fesetround(kModes[mode]);
            const prismonth::ColourEntry entry = prismonth::ColourToEntry(byte | (byte << 8) | (byte << 16));
            const int back = prismonth::ComponentToByte(entry.red);
            if (entry.red != nearest || entry.green != nearest || entry.blue != nearest ||
                back != static_cast<int>(byte)) {
                if (wrong++ < kMostReported) {
                    std::printf("  %s: byte %u is stored as %.9g and reads as %d\n", kModeNames[mode], byte,
                                static_cast<double>(entry.red), back);
                }
            }
        }
    }
    std::fesetround(FE_TONEAREST);
    return wrong;
}

}  // namespace

int main(int argc, char* argv[]) {
    unsigned threads = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : std::thread::hardware_concurrency();
    if (threads == 0) threads = 1;
    if (!ModesTakeEffect()) {
        std::printf("The rounding mode cannot be set here: nothing checked\n");
        return 1;
    }
    std::printf("Every float bit pattern in 4 rounding modes, on %u threads\n", threads);
    std::fflush(stdout);

    Findings findings;
    std::atomic<std::uint64_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < threads; ++i) workers.emplace_back(CheckBlocks, std::ref(next), std::ref(findings));
    for (std::thread& worker : workers) worker.join();

    bool clean = true;
    for (int mode = 0; mode < kModeCount; ++mode) {
        const std::uint64_t differences = findings.differences[mode].load();
        const std::uint64_t flagged = findings.flagsRaised[mode].load();
        std::printf("%-12s %" PRIu64 " patterns, %" PRIu64 " differ from the reference, %" PRIu64
                    " blocks raised a floating-point flag\n",
                    kModeNames[mode], kPatterns, differences, flagged);
        clean = clean && differences == 0 && flagged == 0;
    }
    const int bytesWrong = CheckBytes();
    std::printf("Bytes to floats and back: %d of 256 x 4 modes wrong\n", bytesWrong);
    clean = clean && bytesWrong == 0;
    std::printf(clean ? "All as the reference\n" : "DIFFERENCES FOUND\n");
    return clean ? 0 : 1;
}
