#include "colour_conversion.h"

#include <cmath>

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

}  // namespace

std::int16_t ComponentToByte(float value) {
    // The product is rounded to single precision before it is rounded to a whole number: the single
    // nearest 0.3 gives exactly 76.5 here and reads as 76, where a double product would give 77.
    const float product = value * 255.0f;
    float rounded = RoundHalfToEven(product);  // not-a-number stays not-a-number
    if (rounded > 255.0f) {
        rounded = 255.0f;
    }
    if (!(rounded >= 0.0f)) {  // also catches not-a-number
        rounded = 0.0f;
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
