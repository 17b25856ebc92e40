#include "colour_tables/month_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace prismonth {
namespace {

TEST(ParseMonth, TakesANameItsFirstThreeLettersOrItsNumber) {
    const struct {
        const char* text;
        std::optional<std::size_t> month;  // from 0, January
    } cases[] = {
        {"1", 0},
        {"01", 0},
        {"9", 8},
        {"09", 8},
        {"10", 9},
        {"11", 10},
        {"12", 11},
        {"january", 0},
        {"JANUARY", 0},
        {"Jan", 0},
        {"sep", 8},
        {"September", 8},
        {"dec", 11},
        {"December", 11},
        {"0", std::nullopt},
        {"00", std::nullopt},
        {"13", std::nullopt},
        {"19", std::nullopt},
        {"010", std::nullopt},
        {"", std::nullopt},
        {"ja", std::nullopt},
        {"janu", std::nullopt},
        {"sept", std::nullopt},
        {"1a", std::nullopt},
        {" 1", std::nullopt},
        {"-1", std::nullopt},
        {"jan ", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseMonth(c.text), c.month) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace prismonth
