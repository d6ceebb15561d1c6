#include "data/calendar.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ze {
namespace {

constexpr int kSunday = 1;
constexpr int kSaturday = 7;
constexpr int kFebruary = 2;

// Entry 0 of each is that of the empty date.
constexpr std::array kDayNames{"",           "Domenica",     "Luned\xEC",
                               "Marted\xEC", "Mercoled\xEC", "Gioved\xEC",
                               "Venerd\xEC", "Sabato"};
constexpr std::array kMonthNames{"",        "Gennaio",  "Febbraio", "Marzo",  "Aprile",
                                 "Maggio",  "Giugno",   "Luglio",   "Agosto", "Settembre",
                                 "Ottobre", "Novembre", "Dicembre"};
constexpr std::array kMonthLengths{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Day and month.
constexpr std::pair<int, int> kFixedHolidays[] = {{1, 1},  {6, 1},  {25, 4}, {1, 5},   {2, 6},
                                                  {15, 8}, {1, 11}, {8, 12}, {25, 12}, {26, 12}};

}  // namespace

std::string CDAY(Date dDate) { return kDayNames[DOW(dDate)]; }
std::string CMNT(Date dDate) { return kMonthNames[MONTH(dDate)]; }

std::optional<std::string> CMNT(int nMonth) {
    if (nMonth < 0 || nMonth >= std::ssize(kMonthNames)) return std::nullopt;
    return kMonthNames[nMonth];
}

// The anonymous Gregorian computus.
Date EASTER(int nYear) {
    const int lunarCycle = nYear % 19;
    const int century = nYear / 100;
    const int year = nYear % 100;
    const int moonDrift = (century - (century + 8) / 25 + 1) / 3;
    const int toFullMoon = (19 * lunarCycle + century - century / 4 - moonDrift + 15) % 30;
    const int toSunday = (32 + 2 * (century % 4) + 2 * (year / 4) - toFullMoon - year % 4) % 7;
    const int weeksEarlier = (lunarCycle + 11 * toFullMoon + 22 * toSunday) / 451;
    const int monthAndDay = toFullMoon + toSunday - 7 * weeksEarlier + 114;
    return Date::FromYmd(nYear, monthAndDay / 31, monthAndDay % 31 + 1);
}

bool ISFEST(Date dDate, bool lSaturday) {
    if (dDate.IsEmpty()) return false;
    return DOW(dDate) == kSunday || (lSaturday && DOW(dDate) == kSaturday) ||
           dDate == EASTER(dDate) + 1 ||
           std::ranges::count(kFixedHolidays, std::pair{DAY(dDate), MONTH(dDate)}) > 0;
}

bool ISLEAP(int nYear) { return (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0; }

int MDAYS(Date dDate) {
    return MONTH(dDate) == kFebruary && ISLEAP(dDate) ? 29 : kMonthLengths[MONTH(dDate)];
}

}  // namespace ze
