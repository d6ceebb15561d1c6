#include "controls/typing_rules.h"

#include "runtime/numbers.h"
#include "runtime/text.h"

namespace ze {
namespace {

bool IsPoint(char c) { return c == ',' || c == '.'; }
bool HasPoint(std::string_view text) { return Contains(text, ",") || Contains(text, "."); }

std::optional<char> OnlyIf(bool accepted, char c) {
    return accepted ? std::optional(c) : std::nullopt;
}

// The mask is asked at the caret as it stands, so before a fixed character anything goes.
std::optional<char> TypedIntoText(char key, PictureParts picture, size_t caret) {
    char wanted = caret < picture.mask.size() ? picture.mask[caret] : 'X';
    if (picture.Has('9')) wanted = '9';
    const bool fits = wanted == '9' ? IsDigit(key) : wanted != 'A' || IsLetter(key);
    return OnlyIf(fits, picture.Has('!') ? ToUpper(key) : key);
}

// The sign stays in front of everything, and there is at most one point.
std::optional<char> TypedIntoNumber(char key, TypingPlace place) {
    if (place.after.starts_with('-') && place.before.empty()) return {};
    if (key == '-') return OnlyIf(place.before.empty(), key);
    if (IsPoint(key)) return OnlyIf(!HasPoint(place.before) && !HasPoint(place.after), ',');
    return OnlyIf(IsDigit(key), key);
}

std::optional<char> TypedIntoFlag(char key, TypingPlace place) {
    const char letter = ToUpper(key);
    return OnlyIf(place.before.empty() && (letter == 'T' || letter == 'F'), letter);
}

}  // namespace

int SkipFixed(std::string_view mask, int caret, bool back) {
    const auto length = static_cast<int>(mask.size());
    if (back) {
        while (caret > 0 && (caret > length || IsFixedInMask(mask[caret - 1]))) --caret;
    } else {
        while (caret < length && IsFixedInMask(mask[caret])) ++caret;
    }
    return caret;
}

std::optional<char> TypedCharacter(char key, Value::Type type, PictureParts picture,
                                   TypingPlace place) {
    switch (type) {
        case Value::Type::kText:
        case Value::Type::kDate: return TypedIntoText(key, picture, place.before.size());
        case Value::Type::kNumber: return TypedIntoNumber(key, place);
        case Value::Type::kFlag: return TypedIntoFlag(key, place);
        default: return key;
    }
}

double TypedNumber(std::string_view text) {
    std::string plain;
    for (const char c : text) {
        if (IsPoint(c)) plain += '.';
        if (IsDigit(c) || (c == '-' && plain.empty())) plain += c;
    }
    return VAL(plain);
}

}  // namespace ze
