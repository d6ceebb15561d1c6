// Showing values as text, plainly or through a picture such as "@E 999,999.99".
//
// A picture is "@" with function letters and a blank, then a mask; either may be missing.
//
//     letter  !  a text in upper case
//             R  the mask's fixed characters go between those of a text, not over them
//             E  a number with "." between its groups and "," before its decimals
//             Z  zero as blanks
//             B  a number aligned left
//     mask    for a text: A 9 X L N # Y take its character, ! takes it in upper case
//             for a number: 9 and # take a digit, "," divides groups, "." is the point
//
// Other letters mean nothing here, and other mask characters are fixed. Dates and flags ignore
// the picture.
#pragma once

#include <string>
#include <string_view>

#include "runtime/value.h"

namespace ze {

// Views into the picture that was split.
struct PictureParts {
    std::string_view functions;  // with the "@"
    std::string_view mask;

    bool Has(char letter) const;
};

PictureParts SplitPicture(std::string_view picture);

// A number that does not fit gives asterisks; one without a mask has its own width. A flag gives
// "T" or "F".
std::string TRANSFORM(const Value& value, std::string_view picture);

// A text as it is, a number without blanks, a date in the date format, a flag as ".T." or ".F.",
// and nil as nothing.
std::string ToText(const Value& value);

}  // namespace ze
