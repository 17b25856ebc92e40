#include "colour_tables/colour_conversion.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <ostream>

namespace prismonth {
namespace {

struct ComponentCase {
    float stored;
    int expected;
};

std::ostream& operator<<(std::ostream& out, const ComponentCase& c) {
    return out << c.stored << " reads as " << c.expected;
}

class ComponentToByteCases : public ::testing::TestWithParam<ComponentCase> {};

TEST_P(ComponentToByteCases, ReadsTheStoredFloatAsAByte) {
    EXPECT_EQ(ComponentToByte(GetParam().stored), GetParam().expected) << GetParam().stored;
}

constexpr float kInfinity = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Table, ComponentToByteCases,
    ::testing::Values(ComponentCase{0.0f, 0}, ComponentCase{1.0f, 255}, ComponentCase{0.5f, 128},
                      // products that are exact halves in single precision go to the even neighbour
                      ComponentCase{0.1f, 26}, ComponentCase{0.3f, 76}, ComponentCase{0.9f, 230},
                      ComponentCase{0.7f, 178},
                      // out of range, clamped after rounding
                      ComponentCase{1.5f, 255}, ComponentCase{1.0016f, 255}, ComponentCase{1.0024f, 255},
                      ComponentCase{-0.5f, 0}, ComponentCase{-0.0f, 0}, ComponentCase{-1e-9f, 0},
                      ComponentCase{1e30f, 255}, ComponentCase{-1e30f, 0},
                      // not numbers and infinities raise nothing
                      ComponentCase{std::numeric_limits<float>::quiet_NaN(), 0},
                      ComponentCase{-std::numeric_limits<float>::quiet_NaN(), 0},
                      ComponentCase{kInfinity, 255}, ComponentCase{-kInfinity, 0}));

TEST(ComponentToByte, KeepsTheSinglePrecisionProduct) {
    // The reason for the single-precision product: in double these read one step differently.
    EXPECT_EQ(std::nearbyint(static_cast<double>(0.3f) * 255.0), 77.0);
    EXPECT_EQ(std::nearbyint(static_cast<double>(0.9f) * 255.0), 229.0);
    EXPECT_EQ(ComponentToByte(0.3f), 76);
    EXPECT_EQ(ComponentToByte(0.9f), 230);
}

TEST(ColourConversion, EveryByteSurvivesTheTripThroughAFloat) {
    for (ColourValue byte = 0; byte <= 255; ++byte) {
        const ColourValue colour = byte | ((255 - byte) << 8) | (((byte * 7) & 0xFF) << 16);
        EXPECT_EQ(EntryToColour(ColourToEntry(colour)), colour) << byte;
    }
}

TEST(ColourConversion, PacksRedGreenBlueLowByteFirst) {
    EXPECT_EQ(EntryToColour({1.0f, 0.0f, 0.0f}), 0x0000FFu);
    EXPECT_EQ(EntryToColour({0.0f, 1.0f, 0.0f}), 0x00FF00u);
    EXPECT_EQ(EntryToColour({0.0f, 0.0f, 1.0f}), 0xFF0000u);
    EXPECT_EQ(EntryToColour({0.5f, 0.3f, 0.1f}), 128u | (76u << 8) | (26u << 16));
}

TEST(ColourConversion, ColourBecomesEachByteOver255) {
    const ColourEntry entry = ColourToEntry(0 | (128 << 8) | (255 << 16));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(entry.red), 0x00000000u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(entry.green), std::bit_cast<std::uint32_t>(0.50196081f));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(entry.blue), 0x3F800000u);
}

TEST(ColourConversion, IgnoresTheTopByteOfAColour) {
    const ColourEntry entry = ColourToEntry(0xFF000000u);
    EXPECT_EQ(entry.red, 0.0f);
    EXPECT_EQ(entry.green, 0.0f);
    EXPECT_EQ(entry.blue, 0.0f);
}

}  // namespace
}  // namespace prismonth
