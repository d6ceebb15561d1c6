#include "data/calendar.h"

#include <gtest/gtest.h>

#include <sstream>

#include "reference_cases.h"

namespace ze {
namespace {

TEST(Calendar, EasterAgreesWithAnIndependentLibrary) {
    std::istringstream sundays{kEasterSundays};
    int year = 1583;
    for (std::string sunday; sundays >> sunday; ++year) ASSERT_EQ(DTOS(EASTER(year)), sunday);
    EXPECT_EQ(year, 4100);
    EXPECT_EQ(EASTER(STOD("20241225")), STOD("20240331"));
}

TEST(Calendar, DaysOffAreHolidaysAndWeekends) {
    // In 2025 no holiday falls on a Sunday, and only 1 November on a Saturday.
    std::string holidays;
    for (Date day = STOD("20250101"); YEAR(day) == 2025; day = day + 1) {
        const bool isSunday = DOW(day) == 1;
        if (ISFEST(day, false) != isSunday) holidays += DTOS(day).substr(4) + ' ';
        EXPECT_EQ(ISFEST(day), ISFEST(day, false) || DOW(day) == 7);
    }
    EXPECT_EQ(holidays, "0101 0106 0421 0425 0501 0602 0815 1101 1208 1225 1226 ");
}

TEST(Calendar, EveryMonthEndsWhereTheNextBegins) {
    for (const int year : {1900, 2000, 2023, 2024}) {
        for (int month = 1; month <= 12; ++month) {
            const Date first = Date::FromYmd(year, month, 1);
            EXPECT_EQ(first + MDAYS(first), Date::FromYmd(year + month / 12, month % 12 + 1, 1));
        }
    }
}

TEST(Calendar, NamesAndTheEmptyDate) {
    EXPECT_EQ(CDAY(STOD("20240401")) + ' ' + CMNT(STOD("20240401")), "Luned\xEC Aprile");
    EXPECT_EQ(CMNT(12), "Dicembre");
    EXPECT_EQ(CMNT(0), "");
    EXPECT_EQ(CMNT(13), std::nullopt);
    EXPECT_EQ(CMNT(-1), std::nullopt);

    EXPECT_EQ(CDAY(Date{}) + CMNT(Date{}), "");
    EXPECT_EQ(MDAYS(Date{}), 0);
    EXPECT_FALSE(ISFEST(Date{}));
    EXPECT_TRUE(EASTER(Date{}).IsEmpty());
}

}  // namespace
}  // namespace ze
