/*
 * Compares the texts of the number formatters with fixed strings, blanks included, through a table
 * of cases in each test.
 */
#include "data/number_formats.h"

#include <gtest/gtest.h>

namespace ze {
namespace {

TEST(NumberFormats, GroupRoundAndSign) {
    // The width counts digits, not dots: 4 leaves room for the five characters of 1.235, while
    // 1.000 needs more than 3 and turns into stars.
    const std::pair<std::string, const char*> cases[] = {
        {NSTR(1234567), "    1.234.567"}, {NSTR(-123456), "     -123.456"},
        {NSTR(1234.6, 4), "1.235"},       {NSTR(0, 3), "  0"},
        {NSTR(1000, 3), "***"},           {ZSTR(0, 4), "     "},
        {SSTR(-1234, 4), "1.234-"},       {SSTR(0, 2), "   "},
        {SSTR(0, 2, true), " 0 "},        {ENSTR(1234.5), "     1.234,50"},
        {ENSTR(-0.005, 4), "-0,01"},      {EZSTR(0, 4), "     "},
        {ESSTR(-2.5, 4), " 2,50-"},       {ESSTR(0, 3, true), "0,00 "},
    };
    for (const auto& [shown, expected] : cases) EXPECT_EQ(shown, expected);
}

// As those with the sign in front show it.
TEST(NumberFormats, ASignBehindIsThatOfWhatIsShown) {
    // The sign is settled after rounding: -0.4 becomes 0 with a blank behind it, and -0.5 becomes
    // 1 with its minus.
    const std::pair<std::string, const char*> cases[] = {
        {NSTR(-0.004, 3), "  0"},        {SSTR(-0.004, 3), "  0 "},
        {SSTR(-0.004, 3, true), "  0 "}, {SSTR(-0.4, 3), "  0 "},
        {SSTR(-0.5, 3), "  1-"},         {ENSTR(-0.004, 4), " 0,00"},
        {ESSTR(-0.004, 4), " 0,00 "},    {ESSTR(-0.004, 4, true), " 0,00 "},
        {ESSTR(-0.005, 4), " 0,01-"},    {ESSTR(-1e-12), "         0,00 "},
        {SSTR(-0.0), "              "},  {ESSTR(-1e20, 4), "*****-"},
    };
    for (const auto& [shown, expected] : cases) EXPECT_EQ(shown, expected);
}

TEST(NumberFormats, TheWidthComesFromTheCallerOrTheNumber) {
    // Its own width serves where none is passed: four digits and a dot make five characters, and
    // ENSTR adds three for the comma and decimals.
    const Number field{.value = 5, .width = 4, .decimals = 2};
    const std::pair<std::string, const char*> cases[] = {
        {NSTR(field), "    5"},
        {ENSTR(field), "    5,00"},
        {NSTR(5, 20), "            5"},
        {NSTR(5, 16), "                  5"},
        {NSTR(12'345'678'901), "*************"},
        {ENSTR(12'345'678'901), "     12.345.678.901,00"},
        {ESSTR(-5'000'000'000), "*************-"},
        {ESSTR(5'000'000'000), "************* "},
        {SSTR(Number{.value = -5, .width = 2}), " 5-"},
        {NSTR(5, 0), "5"},
        {ENSTR(5, 1), "5,00"},
    };
    for (const auto& [shown, expected] : cases) EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace ze
