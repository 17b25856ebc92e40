#include "colour_tables/float_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "colour_tables/bit_cast.h"

namespace prismonth {
namespace {

TEST(FloatText, WritesNineSignificantDigitsAtMost) {
    const struct {
        std::uint32_t bits;
        const char* text;
    } cases[] = {
        {0x00000000u, "0"},
        {0x80000000u, "-0"},
        {0x3F800000u, "1"},
        {0x40000000u, "2"},
        {0xBF800000u, "-1"},
        {0x3F000000u, "0.5"},
        {0x3E99999Au, "0.300000012"},     // the float nearest 0.3
        {0x3F800001u, "1.00000012"},      // the float after 1
        {0x3B808081u, "0.00392156886"},   // 1 / 255
        {0x3F008081u, "0.501960814"},     // 128 / 255
        {0x38D1B717u, "9.99999975e-05"},  // below 1e-4: an exponent
        {0x3A83126Fu, "0.00100000005"},   // 1e-3: none
        {0x4B800000u, "16777216"},        // 2^24
        {0x4E6E6B28u, "1e+09"},           // from 1e9 on: an exponent
        {0x4E6E6B27u, "999999936"},       // the float below it
        {0x00000001u, "1.40129846e-45"},  // the least subnormal
        {0x80000001u, "-1.40129846e-45"},
        {0x007FFFFFu, "1.17549421e-38"},  // the greatest subnormal
        {0x00800000u, "1.17549435e-38"},  // the least normal
        {0x7F7FFFFFu, "3.40282347e+38"},  // the greatest float
        // The one float whose nine digits round up to ten: 9.99999999819958...e-24.
        {0x19416D9Au, "1e-23"},
        {0x19416D99u, "9.99999921e-24"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatText(BitCast<float>(c.bits)), c.text) << std::hex << c.bits;
}

// The C library's "%.9g" as the reference, over floats of every size and both signs.
TEST(FloatText, IsWhatTheCLibraryWritesForEveryKindOfFloat) {
    for (std::uint64_t magnitude = 0; magnitude < 0x7F800000u; magnitude += 100003) {
        for (const std::uint32_t sign : {0u, 0x80000000u}) {
            const auto value = BitCast<float>(static_cast<std::uint32_t>(magnitude) | sign);
            char expected[32];
            std::snprintf(expected, sizeof expected, "%.9g", static_cast<double>(value));
            ASSERT_EQ(FloatText(value), expected) << std::hex << (magnitude | sign);
        }
    }
}

}  // namespace
}  // namespace prismonth
