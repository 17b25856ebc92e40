#include "colour_tables/module_variants.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

namespace prismonth {
namespace {

struct LengthCase {
    std::uint64_t length;
    int variant;
};

std::ostream& operator<<(std::ostream& out, const LengthCase& c) {
    return out << c.length << " bytes";
}

class IdentifyByLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(IdentifyByLength, MatchesOnlyTheExactLength) {
    EXPECT_EQ(ModuleVariants::Known().Identify(GetParam().length), GetParam().variant);
}

INSTANTIATE_TEST_SUITE_P(KnownAndNeighbouringLengths, IdentifyByLength,
                         ::testing::Values(LengthCase{344956, 1}, LengthCase{344436, 2},
                                           LengthCase{344955, -1}, LengthCase{344957, -1},
                                           LengthCase{344435, -1}, LengthCase{344437, -1},
                                           LengthCase{0, -1}, LengthCase{(1ull << 32) + 344956, -1},
                                           LengthCase{(1ull << 32) + 344436, -1}));

TEST(ModuleVariants, KnowsTheOffsetsOfBothBuilds) {
    const auto variants = ModuleVariants::Known();
    EXPECT_EQ(variants(1).lngFileLen, 344956);
    EXPECT_EQ(variants(1).lngTextOffset, 227048);
    EXPECT_EQ(variants(1).lngContextOffset, 226892);
    EXPECT_EQ(variants(2).lngFileLen, 344436);
    EXPECT_EQ(variants(2).lngTextOffset, 227200);
    EXPECT_EQ(variants(2).lngContextOffset, 227044);
}

TEST(ModuleVariants, RefusesAnIndexOutsideTheTable) {
    const auto variants = ModuleVariants::Known();
    for (int index : {ModuleVariants::kUnknown, ModuleVariants::kNone, 3}) {
        EXPECT_THROW(variants(index), std::out_of_range) << index;
    }
}

}  // namespace
}  // namespace prismonth
