// Numbers to and from plain text, with "." as the decimal point whatever the locale.
//
// Rounding goes half away from zero and works on the decimal digits that the number was written
// with, so 2.675 gives 2.68 although its binary form is a little less.
#pragma once

#include <string>
#include <string_view>

#include "runtime/value.h"

namespace ze {

// Without blanks, and without a sign when it rounds to zero. Empty for what is not finite.
std::string FixedText(double number, int decimals);

double ROUND(double number, int decimals = 0);

// The places before the point: the number's own width, or else 10, and 20 when 10 are too few.
int IntegerWidth(const Number& number);

// The same with the point and the decimals.
int FullWidth(const Number& number);

// Right-aligned in `width` characters, or that many asterisks when the number does not fit.
std::string STR(double number, int width, int decimals = 0);

// The same in the number's own width and decimals.
std::string STR(const Value& number);

// As STR, filled up with zeros between the sign and the digits.
std::string STRZERO(double number, int width, int decimals = 0);

// The number at the beginning of the text, after any blanks; 0 when there is none.
double VAL(std::string_view text);

}  // namespace ze
