#include "colour_tables/module_builds.h"

#include <gtest/gtest.h>

#include <ostream>

namespace prismonth {
namespace {

struct LengthCase {
    std::uint64_t length;
    std::optional<ModuleBuild> build;
};

std::ostream& operator<<(std::ostream& out, const LengthCase& c) { return out << c.length << " bytes"; }

class BuildByLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(BuildByLength, MatchesOnlyTheExactLength) { EXPECT_EQ(BuildOfLength(GetParam().length), GetParam().build); }

INSTANTIATE_TEST_SUITE_P(KnownAndNeighbouringLengths, BuildByLength,
                         ::testing::Values(LengthCase{344956, ModuleBuild::First},
                                           LengthCase{344436, ModuleBuild::Second}, LengthCase{344955, {}},
                                           LengthCase{344957, {}}, LengthCase{344435, {}}, LengthCase{344437, {}},
                                           LengthCase{0, {}}, LengthCase{(1ull << 32) + 344956, {}},
                                           LengthCase{(1ull << 32) + 344436, {}}));

TEST(ModuleBuilds, KnowTheLayoutAndNumberOfEach) {
    EXPECT_EQ(LayoutOf(ModuleBuild::First).length, 344956u);
    EXPECT_EQ(LayoutOf(ModuleBuild::First).textTableOffset, 227048u);
    EXPECT_EQ(LayoutOf(ModuleBuild::First).contextTableOffset, 226892u);
    EXPECT_EQ(LayoutOf(ModuleBuild::Second).length, 344436u);
    EXPECT_EQ(LayoutOf(ModuleBuild::Second).textTableOffset, 227200u);
    EXPECT_EQ(LayoutOf(ModuleBuild::Second).contextTableOffset, 227044u);
    EXPECT_EQ(BuildNumber(ModuleBuild::First), 1);
    EXPECT_EQ(BuildNumber(ModuleBuild::Second), 2);
    EXPECT_EQ(BuildNumbered(1), ModuleBuild::First);
    EXPECT_EQ(BuildNumbered(2), ModuleBuild::Second);
    for (const int number : {0, 3, -1}) EXPECT_EQ(BuildNumbered(number), std::nullopt) << number;
}

TEST(ModuleBuilds, EachRowDescribesItsOwnBuild) {
    for (const ModuleLayout& layout : kKnownBuilds) {
        EXPECT_EQ(LayoutOf(layout.build).length, layout.length);
        EXPECT_EQ(BuildOfLength(layout.length), layout.build);
    }
}

}  // namespace
}  // namespace prismonth
