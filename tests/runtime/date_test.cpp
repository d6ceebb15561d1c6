/*
 * Checks reading dates from text, showing them and counting in Julian days, with the epoch set for
 * the length of one test.
 */
#include "runtime/date.h"

#include <gtest/gtest.h>

#include "runtime/scope.h"
#include "runtime/settings.h"

namespace ze {
namespace {

TEST(Date, ReadsTextInTheFormatAndEpochOfTheSettings) {
    // The epoch is the first year two digits can mean: 80 gives 1980 and 79 gives 2079. Text that
    // names no real day gives an empty date, shown as eight blanks.
    const ScopedValue epoch{settings.epoch, 1980};
    const std::pair<const char*, const char*> cases[] = {
        {"25/12/20", "20201225"}, {"01/01/79", "20790101"}, {"01/01/80", "19800101"},
        {" 1/ 2/ 3", "20030201"}, {"1.2.1850", "18500201"}, {"29/02/00", "20000229"},
        {"31/02/20", "        "}, {"  /  /  ", "        "}, {"25/12/  ", "        "},
        {"25/a2/20", "        "}, {"", "        "},         {"1/1/99999999999", "        "},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(DTOS(CTOD(text)), expected) << text;
}

TEST(Date, CountsJulianDaysAndShowsThem) {
    const Date date = Date::FromYmd(2000, 1, 1);
    EXPECT_EQ(date.julian, 2451545);
    // Days of the week count from Sunday as 1, so this Saturday is 7.
    EXPECT_EQ(DOW(date), 7);
    // January's 31 days and the leap February's 29 make 60.
    EXPECT_EQ(DTOC(date + 60), "01/03/00");
    EXPECT_EQ(STOD("20000101"), date);
    EXPECT_EQ(DTOC(Date{}), "  /  /  ");
    EXPECT_EQ(DTOS(Date::FromYmd(1, 1, 1) + 0), "00010101");
    // The day after the last four-digit year is empty, not a five-digit year.
    EXPECT_TRUE((Date::FromYmd(9999, 12, 31) + 1).IsEmpty());
}

}  // namespace
}  // namespace ze
