#pragma once

#include <cstdint>

namespace prismonth {

// A screen colour: red in bits 0-7, green in 8-15, blue in 16-23 (the platform's COLORREF).
using ColourValue = std::uint32_t;

// Red, green and blue, each 0 to 255, as one colour.
constexpr ColourValue ColourOfComponents(unsigned red, unsigned green, unsigned blue) {
    return red | (green << 8) | (blue << 16);
}

// Component 0 (red), 1 (green) or 2 (blue) of a colour, 0 to 255.
constexpr unsigned ComponentOf(ColourValue colour, int index) { return (colour >> (8 * index)) & 0xFFu; }

// One month's entry of a stored colour table: intensities, 0.0 none to 1.0 full.
struct ColourEntry {
    float red;
    float green;
    float blue;
};

// A stored component as a byte 0-255: the single-precision product with 255, rounded half to even,
// then clamped. Not-a-number reads as 0, +infinity as 255, -infinity as 0. No value raises a
// floating-point exception.
std::int16_t ComponentToByte(float value);

ColourValue EntryToColour(const ColourEntry& entry);

// Each byte divided by 255 in double precision, then stored as the nearest float.
ColourEntry ColourToEntry(ColourValue colour);

}  // namespace prismonth
