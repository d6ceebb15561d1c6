/*
 * Splits a picture into function letters and a mask, then shows the value according to its type. A
 * text fills a copy of the mask from the left. A number is first rounded to the digit places after
 * the mask's point, and its whole part then fills the mask from the right. The letters E, Z and B
 * act on the finished text, so the mask itself is read with "." as its point.
 */
#include "runtime/picture.h"

#include <algorithm>
#include <optional>

#include "runtime/numbers.h"
#include "runtime/text.h"

namespace ze {
namespace {

bool IsTextPlace(char c) { return Contains("A9XLN#Y!", {&c, 1}); }
bool IsDigitPlace(char c) { return c == '9' || c == '#'; }

std::string ShowText(std::string text, PictureParts picture) {
    if (picture.Has('!')) text = UPPER(text);
    if (picture.mask.empty()) return text;

    // With the mask "99/99" the text "1234" gives "12/34" under R. Without R it gives "12/4": the
    // mask is cut to the length of the text, and the slash uses up the 3.
    const bool inserting = picture.Has('R');
    std::string shown(inserting ? picture.mask : picture.mask.substr(0, text.size()));
    size_t next = 0;
    for (char& place : shown) {
        if (IsTextPlace(place)) {
            // The text can run out only under R, where the mask keeps its full length.
            const char c = next < text.size() ? text[next] : ' ';
            place = place == '!' ? ToUpper(c) : c;
        } else if (inserting) {
            continue;
        }
        ++next;
    }
    return shown;
}

// Fills the mask from the right. The sign takes the first free place, be it that of a comma.
std::optional<std::string> FillWholePart(std::string_view mask, std::string_view digits) {
    std::string shown(mask);
    // In "999,999" the digits "1234" give "  1,234" and "-123" gives "   -123". Once the digits
    // run out, the remaining places and commas turn blank.
    for (auto place = shown.rbegin(); place != shown.rend(); ++place) {
        if (!IsDigitPlace(*place) && *place != ',') continue;
        if (digits.empty()) {
            *place = ' ';
        } else if (*place != ',' || digits == "-") {
            *place = digits.back();
            digits.remove_suffix(1);
        }
    }
    // Digits left over, as with "1234" in "999", mean that the number does not fit.
    return digits.empty() ? std::optional{shown} : std::nullopt;
}

std::string FillMask(std::string_view mask, double number) {
    const std::string_view wholeMask = mask.substr(0, mask.find('.'));
    std::string fraction(mask.substr(wholeMask.size()));
    const auto decimals = static_cast<int>(std::ranges::count_if(fraction, IsDigitPlace));

    const std::string text = FixedText(number, decimals);
    std::string_view digits = std::string_view{text}.substr(0, text.find('.'));
    // The index of the point in `text`, taken before `digits` may be cleared below.
    size_t next = digits.size();
    // A mask such as ".99" has no place for the zero of "0.50", which would otherwise count as not
    // fitting.
    if (wholeMask.empty() && digits == "0") digits = {};
    const auto whole = FillWholePart(wholeMask, digits);
    // The text is empty when the number is not finite. Leaving here also keeps the loop below from
    // reading past its end.
    if (text.empty() || !whole) return std::string(mask.size(), '*');

    for (char& place : fraction) {
        // Stepping first skips the point: in "1.50" `next` starts at 1, and the first decimal is
        // at 2.
        if (IsDigitPlace(place)) place = text[++next];
    }
    return *whole + fraction;
}

std::string ShowNumber(const Value& value, PictureParts picture) {
    const double number = value.AsDouble();
    std::string shown = picture.mask.empty() ? STR(value) : FillMask(picture.mask, number);
    // Tests the number and not its rounded text, so 0.001 in "9.99" still shows "0.00".
    if (picture.Has('Z') && number == 0) return std::string(shown.size(), ' ');
    if (picture.Has('E')) {
        // One pass swaps both marks; two replacements in turn would merge them.
        for (char& c : shown) c = c == '.' ? ',' : c == ',' ? '.' : c;
    }
    return picture.Has('B') ? PADR(LTRIM(shown), shown.size()) : shown;
}

}  // namespace

bool PictureParts::Has(char letter) const {
    // The picture's letters are compared in upper case, so "@e" works as "@E" does, but `letter`
    // itself must be given in upper case.
    return std::ranges::find(functions, letter, ToUpper) != functions.end();
}

PictureParts SplitPicture(std::string_view picture) {
    if (!picture.starts_with('@')) return {.mask = picture};
    const size_t blank = picture.find(' ');
    // "@E" alone has no mask, so a number is then shown by STR.
    if (blank == std::string_view::npos) return {.functions = picture};
    return {picture.substr(0, blank), picture.substr(blank + 1)};
}

std::string TRANSFORM(const Value& value, std::string_view picture) {
    switch (value.type()) {
        case Value::Type::kText: return ShowText(value.AsText(), SplitPicture(picture));
        case Value::Type::kNumber: return ShowNumber(value, SplitPicture(picture));
        case Value::Type::kFlag: return value.AsFlag() ? "T" : "F";
        default: return ToText(value);
    }
}

std::string ToText(const Value& value) {
    switch (value.type()) {
        case Value::Type::kText: return value.AsText();
        case Value::Type::kNumber: return FixedText(value.AsDouble(), value.AsNumber().decimals);
        case Value::Type::kDate: return DTOC(value.AsDate());
        case Value::Type::kDateTime:
            return DTOC(value.AsDateTime().date) + ' ' + TimeText(value.AsDateTime());
        case Value::Type::kFlag: return value.AsFlag() ? ".T." : ".F.";
        case Value::Type::kNil: break;
    }
    return {};
}

}  // namespace ze
