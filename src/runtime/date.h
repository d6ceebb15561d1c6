// Dates of the Gregorian calendar, years 1 to 9999, and the clock.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace ze {

struct Date {
    int32_t julian = 0;  // the Julian day number; 0 is the empty date

    // The empty date when there is no such day.
    static Date FromYmd(int year, int month, int day);
    static Date FromJulian(double julian);

    bool IsEmpty() const { return julian == 0; }
    Date operator+(double days) const { return FromJulian(julian + days); }
    auto operator<=>(const Date&) const = default;
};

struct DateTime {
    Date date;
    int32_t milliseconds = 0;  // since midnight

    auto operator<=>(const DateTime&) const = default;
};

// All four are 0 for the empty date. DOW counts from 1, Sunday.
int YEAR(Date date);
int MONTH(Date date);
int DAY(Date date);
int DOW(Date date);

// To and from the date format of the settings. The empty date has blanks for its digits, and a
// text that is no date gives the empty date.
std::string DTOC(Date date);
Date CTOD(std::string_view text);

// To and from YYYYMMDD, by the same rules.
std::string DTOS(Date date);
Date STOD(std::string_view text);

// "HH:MM:SS".
std::string TimeText(DateTime moment);

// Local time.
DateTime Now();
Date DATE();
std::string TIME();

}  // namespace ze
