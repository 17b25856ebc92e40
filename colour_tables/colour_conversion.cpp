#include "colour_conversion.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "bit_cast.h"

namespace prismonth {

namespace {

constexpr std::uint32_t kSignBit = 0x80000000u;
constexpr std::uint32_t kExponentBits = 0x7F800000u;  // all ones: infinity or not-a-number
constexpr std::uint32_t kFractionBits = 0x007FFFFFu;
constexpr std::uint32_t kHiddenBit = 0x00800000u;
constexpr std::uint32_t kTwoBits = 0x40000000u;  // 2.0f
constexpr int kExponentBias = 127;
constexpr int kFractionWidth = 23;
constexpr int kSignificandWidth = 24;  // of a float, the hidden bit included

// value / 2^shift rounded to a whole number, half to even. shift is 1 to 63.
std::uint64_t ShiftRoundingHalfToEven(std::uint64_t value, int shift) {
    const std::uint64_t kept = value >> shift;
    const std::uint64_t rest = value & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    return rest > half || (rest == half && (kept & 1u) != 0) ? kept + 1 : kept;
}

}  // namespace

std::int16_t ComponentToByte(float value) {
    // Done on the bits in whole numbers, not on the floating-point unit: its rounding mode and its
    // exception masks are the process's, and a library loaded into it may have changed either. The
    // result is what single-precision arithmetic gives in its default mode: the product with 255
    // rounded once to the nearest float (ties to even), then to the nearest whole number (ties to
    // even), then clamped. The single rounding matters: the float nearest 0.3 times 255 is
    // exactly 76.5 as a float and reads as 76, where the exact product would read as 77.
    const auto bits = BitCast<std::uint32_t>(value);
    if ((bits & kSignBit) != 0) {
        return 0;  // every negative value, -0, -infinity and not-a-number with its sign set
    }
    if ((bits & kExponentBits) == 0) {
        return 0;  // +0 and the subnormals: 255 times them is far below a half
    }
    if (bits >= kTwoBits) {
        // From 2 up, 255 times the value is 510 or more; not-a-number has all its exponent bits
        // set and a fraction besides.
        return bits > kExponentBits ? 0 : 255;
    }

    // A normal value below 2: significand * 2^exponent, the significand 24 bits long.
    const std::uint64_t significand = (bits & kFractionBits) | kHiddenBit;
    const int exponent = static_cast<int>(bits >> kFractionWidth) - kExponentBias - kFractionWidth;

    // The exact product, 31 or 32 bits long, rounded to a float's 24 bits: kept * 2^scale. Its
    // exponent stays far inside a float's range, so there is no overflow or subnormal to mind.
    const std::uint64_t exact = significand * 255u;
    const int dropped = (exact >> 31) != 0 ? 32 - kSignificandWidth : 31 - kSignificandWidth;
    const std::uint64_t kept = ShiftRoundingHalfToEven(exact, dropped);
    const int scale = exponent + dropped;  // always negative: the product is below 510

    // kept is below 2^25: shifted by 26 or more it is below a half, and reads as 0.
    const int shift = -scale;
    const std::uint64_t whole = shift > kSignificandWidth + 1 ? 0 : ShiftRoundingHalfToEven(kept, shift);
    return static_cast<std::int16_t>(whole > 255 ? 255 : whole);
}

ColourValue EntryToColour(const ColourEntry& entry) {
    return ColourOfComponents(static_cast<unsigned>(ComponentToByte(entry.red)),
                              static_cast<unsigned>(ComponentToByte(entry.green)),
                              static_cast<unsigned>(ComponentToByte(entry.blue)));
}

namespace {

// Each byte divided by 255 in double precision, then stored as the nearest float. Worked out by
// the compiler, which rounds to nearest whatever mode the running process is in.
constexpr std::array<float, 256> kComponentOfByte = [] {
    std::array<float, 256> components{};
    for (std::size_t byte = 0; byte < components.size(); ++byte) {
        components[byte] = static_cast<float>(static_cast<double>(byte) / 255.0);
    }
    return components;
}();

}  // namespace

ColourEntry ColourToEntry(ColourValue colour) {
    return {
        kComponentOfByte[ComponentOf(colour, 0)],
        kComponentOfByte[ComponentOf(colour, 1)],
        kComponentOfByte[ComponentOf(colour, 2)],
    };
}

}  // namespace prismonth
