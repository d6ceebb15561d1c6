// The Italian calendar: names, Easter and days off.
#pragma once

#include <optional>
#include <string>

#include "runtime/date.h"

namespace ze {

// The name of the weekday or the month; empty for the empty date and for month 0. Any other number
// outside the year has no value.
std::string CDAY(Date dDate);
std::string CMNT(Date dDate);
std::optional<std::string> CMNT(int nMonth);

// Easter Sunday; the empty date outside the years 1 to 9999.
Date EASTER(int nYear);
inline Date EASTER(Date dDate) { return EASTER(YEAR(dDate)); }

// A national holiday, a Sunday or, with lSaturday, a Saturday.
bool ISFEST(Date dDate, bool lSaturday = true);

bool ISLEAP(int nYear);
inline bool ISLEAP(Date dDate) { return ISLEAP(YEAR(dDate)); }

// The number of days in the date's month; 0 for the empty date.
int MDAYS(Date dDate);

inline Date TTOD(DateTime tValue) { return tValue.date; }

}  // namespace ze
