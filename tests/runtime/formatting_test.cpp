/*
 * Checks how numbers, values under a picture, and memo texts are laid out as characters, and how
 * text is read back or matched. The tables pair an input with its exact output, blanks included,
 * because widths matter as much as digits. Most rows sit at an edge: a rounding that adds a digit,
 * a sign without room, or a line that just fills its width.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "runtime/memo_lines.h"
#include "runtime/numbers.h"
#include "runtime/picture.h"
#include "runtime/text.h"

namespace ze {
namespace {

TEST(Numbers, StrRoundsDecimallyAndShowsAnOverflow) {
    const struct {
        double number;
        int width, decimals;
        const char* expected;
    } cases[] = {
        {12, 5, 0, "   12"},
        {2.675, 5, 2, " 2.68"},
        {-2.5, 3, 0, " -3"},
        {-0.004, 5, 2, " 0.00"},
        {99.996, 6, 2, "100.00"},
        {99.996, 5, 2, "*****"},
        {-100, 3, 0, "***"},
        {12345678901234.56, 18, 2, " 12345678901234.56"},
        {std::numeric_limits<double>::lowest(), 4, 0, "****"},
        {std::numeric_limits<double>::denorm_min(), 4, 1, " 0.0"},
        {std::nan(""), 3, 0, "***"},
        {1, -1, 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(STR(c.number, c.width, c.decimals), c.expected);
    EXPECT_EQ(STRZERO(-12, 5), "-0012");
    EXPECT_EQ(STRZERO(1.5, 6, 2), "001.50");
    EXPECT_EQ(ROUND(1.005, 2), 1.01);
    EXPECT_EQ(ROUND(-1250, -2), -1300);
}

TEST(Numbers, TheDefaultWidthIsTheNumbersOwnOrTenOrTwenty) {
    // The stored width of 3 counts the digits before the point; the point and two decimals bring
    // it to six.
    EXPECT_EQ(STR(Number{.value = 7, .width = 3, .decimals = 2}), "  7.00");
    EXPECT_EQ(STR(12.5), "        12.5");
    EXPECT_EQ(STR(9'999'999'999).size(), 10u);
    EXPECT_EQ(STR(10'000'000'000).size(), 20u);
    // The minus takes one of the ten places, so negative numbers change to twenty one digit
    // earlier than positive ones.
    EXPECT_EQ(STR(-999'999'999).size(), 10u);
    EXPECT_EQ(STR(-1'000'000'000).size(), 20u);
}

TEST(Numbers, ValReadsTheBeginningOfAText) {
    // Reading stops at the first character that cannot continue a plain decimal number, so an
    // exponent or a comma ends it. Where no digit was read the result is 0.
    const std::pair<const char*, double> cases[] = {
        {"  12.50x", 12.5}, {"-.5", -0.5}, {"+3.", 3}, {"1.2.3", 1.2}, {"1e3", 1}, {"1,5", 1},
        {"1 2", 1},         {"--1", 0},    {"inf", 0}, {".", 0},       {"", 0},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(VAL(text), expected) << text;
}

TEST(Picture, ShowsEveryType) {
    const struct {
        Value value;
        const char* picture;
        const char* expected;
    } cases[] = {
        {1234.5, "@E 999,999.99", "  1.234,50"},
        {1234.5, "@E 999999.99", "  1234,50"},
        {1234.5, "@e", "      1234,5"},
        {-123, "9,999", " -123"},
        {-0.5, "99.9", "-0.5"},
        {0.5, ".99", ".50"},
        {1234, "999", "***"},
        {-999, "999", "***"},
        {999.996, "999.99", "******"},
        {0, "@Z 9.99", "    "},
        {0, "@ 999", "  0"},
        {7, "@9", "         7"},
        {7, "@B 999", "7  "},
        {12.5, "999.9 %", " 12.5 %"},
        {"abc", "@!", "ABC"},
        {"abc", "", "abc"},
        {"ab 12", "!A-99", "Ab-12"},
        {"abc", "XX-XX", "ab-"},
        {"abcdef", "XX", "ab"},
        {"abc", "@R! XX-XX", "AB-C "},
        {Date::FromYmd(2020, 12, 25), "99/99/9999", "25/12/20"},
        {Date{}, "99/99/9999", "  /  /  "},
        {true, "", "T"},
        {Value{}, "999", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(TRANSFORM(c.value, c.picture), c.expected) << c.picture;
}

TEST(MemoLines, BreakAtLineEndsThenAtBlanksThenAnywhere) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", {}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"one two three", {"one", "two", "three"}},
        {"ab cde fg", {"ab cde", "fg"}},
        {"abcdef\r\ng", {"abcdef", "g"}},
        {"abcdef \r\ng", {"abcdef", "g"}},
        {"abcdefghijklm", {"abcdef", "ghijkl", "m"}},
        {"a\tb", {"a   b"}},
    };
    // Six is the line width. A blank at the break is dropped, a word longer than the line is cut,
    // and the tab fills up to column four.
    for (const auto& [text, expected] : cases) EXPECT_EQ(MemoLines(text, 6), expected) << text;
    EXPECT_EQ(MLCOUNT(std::string(80, 'x')), 2u);
    // An existing line is padded to the width asked for, while a line past the end is empty, which
    // tells the two apart.
    EXPECT_EQ(MEMOLINE("one two", 5, 2), "two  ");
    EXPECT_EQ(MEMOLINE("one two", 5, 3), "");
}

TEST(Text, WildcardsMatchTheWholeText) {
    // The comparison covers both ends of the text: SR* fails at the first letter, and a question
    // mark needs a character, where a star also accepts none.
    for (const char* mask : {"usr_*", "*", "*_*A", "U?R*A*A**", "USR_ABCA"})
        EXPECT_TRUE(MatchesWildcards("USR_ABCA", mask)) << mask;
    for (const char* mask : {"", "USR_", "*B", "SR*", "USR_ABCA?"})
        EXPECT_FALSE(MatchesWildcards("USR_ABCA", mask)) << mask;
}

}  // namespace
}  // namespace ze
