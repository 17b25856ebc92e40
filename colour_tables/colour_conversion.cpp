#include "colour_conversion.h"

#include <cmath>
#include <cstdint>

#include "bit_cast.h"

namespace prismonth {

namespace {

// Half to even, whatever rounding mode the process has been left in.
float RoundHalfToEven(float value) {
    const float below = std::floor(value);
    const float fraction = value - below;  // exact for every float of this range
    if (fraction > 0.5f || (fraction == 0.5f && std::fmod(below, 2.0f) != 0.0f)) {
        return below + 1.0f;
    }
    return below;
}

constexpr std::uint32_t kSignBit = 0x80000000u;
constexpr std::uint32_t kExponentBits = 0x7F800000u;  // all ones: infinity or not-a-number
constexpr std::uint32_t kTwoBits = 0x40000000u;       // 2.0f

}  // namespace

std::int16_t ComponentToByte(float value) {
    // Values whose arithmetic would raise a floating-point exception (not-a-number, infinity, a
    // product with 255 that overflows, a subnormal operand) are told apart by their bits first: a
    // library in the process may have unmasked those exceptions, and one would end the program.
    // Each gets the byte that the arithmetic below would give it.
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

    // A normal value below 2: its product lies between 255 times the smallest normal and 510.
    // The product is rounded to single precision before it is rounded to a whole number: the single
    // nearest 0.3 gives exactly 76.5 here and reads as 76, where a double product would give 77.
    const float product = value * 255.0f;
    float rounded = RoundHalfToEven(product);
    if (rounded > 255.0f) {
        rounded = 255.0f;
    }
    return static_cast<std::int16_t>(rounded);
}

ColourValue EntryToColour(const ColourEntry& entry) {
    const auto red = static_cast<ColourValue>(ComponentToByte(entry.red));
    const auto green = static_cast<ColourValue>(ComponentToByte(entry.green));
    const auto blue = static_cast<ColourValue>(ComponentToByte(entry.blue));
    return red | (green << 8) | (blue << 16);
}

namespace {

float ByteToComponent(ColourValue byte) {
    return static_cast<float>(static_cast<double>(byte) / 255.0);
}

}  // namespace

ColourEntry ColourToEntry(ColourValue colour) {
    return {
        ByteToComponent(colour & 0xFFu),
        ByteToComponent((colour >> 8) & 0xFFu),
        ByteToComponent((colour >> 16) & 0xFFu),
    };
}

}  // namespace prismonth
