// What may be typed into a field with a picture, and what the typed text means.
//
// In a mask "A" is the place of a letter, "9" of a digit, and "X" and "L" of any character. Every
// other character is fixed: the caret passes over it. The function "!" turns keys into capitals,
// and the function "9" admits digits only. Number fields ignore their picture while typing.
#pragma once

#include <optional>
#include <string_view>

#include "runtime/picture.h"

namespace ze {

constexpr bool IsFixedInMask(char c) { return c != 'A' && c != '9' && c != 'X' && c != 'L'; }

// Where a caret comes to rest that passes over the fixed characters after it, or before it.
// Going back, whatever lies beyond the mask counts as fixed.
int SkipFixed(std::string_view mask, int caret, bool back);

// The text of a field on both sides of the selection, which a key would replace.
struct TypingPlace {
    std::string_view before;
    std::string_view after;
};

// The character that a key enters; nothing when the key is refused. Not for Backspace.
std::optional<char> TypedCharacter(char key, Value::Type type, PictureParts picture,
                                   TypingPlace place);

// Reads a number that has no grouping characters. "," and "." are both the decimal point, and
// whatever else a mask may have put around the digits is passed over.
double TypedNumber(std::string_view text);

}  // namespace ze
