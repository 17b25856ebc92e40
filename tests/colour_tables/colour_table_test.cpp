#include "colour_tables/colour_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/module_fixture.h"

namespace prismonth {
namespace {

using test_support::FloatTable;

ColourTableBytes ToTableBytes(const FloatTable& floats) {
    test_support::Bytes image(kColourTableBytes);
    test_support::PutFloats(image, 0, floats);
    ColourTableBytes bytes{};
    std::copy(image.begin(), image.end(), bytes.begin());
    return bytes;
}

std::vector<int> AsInts(const ColourTableBytes& bytes, std::size_t from, std::size_t count) {
    std::vector<int> values;
    for (std::size_t i = from; i < from + count; ++i) values.push_back(std::to_integer<int>(bytes[i]));
    return values;
}

TEST(ColourTable, WritesEachComponentAsLittleEndianSingle) {
    MonthColours colours{};
    colours[0] = 0 | (255 << 8) | (128 << 16);
    colours[1] = 1;
    const ColourTableBytes bytes = EncodeColourTable(colours);
    EXPECT_EQ(AsInts(bytes, 0, 4), (std::vector<int>{0x00, 0x00, 0x00, 0x00}));   // byte 0
    EXPECT_EQ(AsInts(bytes, 4, 4), (std::vector<int>{0x00, 0x00, 0x80, 0x3F}));   // byte 255
    EXPECT_EQ(AsInts(bytes, 8, 4), (std::vector<int>{0x81, 0x80, 0x00, 0x3F}));   // byte 128
    EXPECT_EQ(AsInts(bytes, 12, 4), (std::vector<int>{0x81, 0x80, 0x80, 0x3B}));  // byte 1
}

TEST(ColourTable, ReadsMonthsInOrderAsRedGreenBlue) {
    FloatTable floats{};
    for (std::size_t m = 0; m < kMonthCount; ++m) {
        floats[3 * m] = static_cast<float>(m) / 255.0f;            // red = month
        floats[3 * m + 1] = static_cast<float>(m + 100) / 255.0f;  // green = month + 100
        floats[3 * m + 2] = static_cast<float>(m + 200) / 255.0f;  // blue = month + 200
    }
    const MonthColours colours = DecodeColourTable(ToTableBytes(floats));
    for (std::size_t m = 0; m < kMonthCount; ++m) {
        const auto month = static_cast<ColourValue>(m);
        EXPECT_EQ(colours[m], month | ((month + 100) << 8) | ((month + 200) << 16)) << "month " << m;
    }
}

TEST(ColourTable, QuantisedTablesComeBackBitForBit) {
    // Any table this program wrote holds byte/255 values: reading and writing it again is exact.
    const FloatTable arbitrary = test_support::SeededComponents(7, -0.25f, 1.25f);
    const ColourTableBytes quantised = EncodeColourTable(DecodeColourTable(ToTableBytes(arbitrary)));
    EXPECT_EQ(EncodeColourTable(DecodeColourTable(quantised)), quantised);
}

}  // namespace
}  // namespace prismonth
