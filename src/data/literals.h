// Values spelled as expressions.
#pragma once

#include "runtime/value.h"

namespace ze {

// The text of an expression that gives the value. Whatever a text holds, it stays data: no quote
// or bracket in it can end the literal. An empty value of any type gives a pair of quotes; a true
// flag and a date with a time have no spelling, and come back as they are. A date is spelled in
// the date format, or else as YYYYMMDD when the format's years would take it for another.
Value MKSTR(const Value& xValue);

}  // namespace ze
