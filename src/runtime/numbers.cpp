/*
 * Converts by way of decimal text: FixedText takes the shortest digits of a number and rounds them
 * as characters. STR lays that text out in a width, STRZERO rearranges what STR gives, and ROUND
 * reads the text back with VAL. With negative decimals ROUND calculates on the double instead.
 */
#include "runtime/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "runtime/text.h"

namespace ze {
namespace {

// No double has a digit that counts further from the point than this.
constexpr int kMostPlaces = 330;

// The fewest digits that read back as this number, with a point even when nothing follows it.
std::string ShortestText(double magnitude) {
    std::array<char, kMostPlaces + 2> buffer;
    char* const first = buffer.data();
    std::string text(
        first,
        std::to_chars(first, first + buffer.size(), magnitude, std::chars_format::fixed).ptr);
    // FixedText counts its places from the point, so a whole number needs one too.
    if (!Contains(text, ".")) text += '.';
    return text;
}

// Carries through nines and across the point: "9.99" becomes "10.00".
void AddOneInLastPlace(std::string& text) {
    for (auto digit = text.rbegin(); digit != text.rend(); ++digit) {
        if (*digit == '.') continue;
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    text.insert(text.begin(), '1');
}

}  // namespace

std::string FixedText(double number, int decimals) {
    if (!std::isfinite(number)) return {};
    std::string text = ShortestText(std::abs(number));
    // The number of characters to keep. For 2.675 and two decimals it is 1 + 1 + 2 = 4; the
    // character at index 4 is a 5, so "2.67" goes up to "2.68".
    const size_t length = text.find('.') + 1 + std::max(decimals, 0);
    const bool roundUp = length < text.size() && text[length] >= '5';
    text.resize(length, '0');
    if (roundUp) AddOneInLastPlace(text);
    if (text.back() == '.') text.pop_back();
    // -0.001 with two decimals is "0.00" by now and gets no sign.
    if (number < 0 && text.find_first_not_of("0.") != std::string::npos)
        text.insert(text.begin(), '-');
    return text;
}

double ROUND(double number, int decimals) {
    if (decimals >= 0) return VAL(FixedText(number, std::min(decimals, kMostPlaces)));
    // ROUND(1250, -2) has the unit 100: 12.5 becomes 13, and the result is 1300. The limit of -300
    // keeps the unit finite.
    const double unit = std::pow(10.0, -std::max(decimals, -300));
    return std::round(number / unit) * unit;
}

int IntegerWidth(const Number& number) {
    if (number.width > 0) return number.width;
    // Ten places hold 9999999999, but with the minus sign no more than -999999999.
    return number.value > -1e9 && number.value < 1e10 ? 10 : 20;
}

int FullWidth(const Number& number) {
    return IntegerWidth(number) + (number.decimals > 0 ? number.decimals + 1 : 0);
}

std::string STR(double number, int width, int decimals) {
    const size_t size = std::max(width, 0);
    // As many decimals as `width` are already too many to fit, so this limit changes no result and
    // keeps the text short.
    const std::string text = FixedText(number, std::min(decimals, width));
    return text.empty() || text.size() > size ? std::string(size, '*') : PADL(text, size);
}

std::string STR(const Value& number) {
    const Number& shown = number.AsNumber();
    return STR(shown.value, FullWidth(shown), shown.decimals);
}

std::string STRZERO(double number, int width, int decimals) {
    std::string text = STR(number, width, decimals);
    std::ranges::replace(text, ' ', '0');
    // "  -5" is "00-5" by now, and the swap makes it "-005".
    if (const size_t sign = text.find('-'); sign != std::string::npos)
        std::swap(text.front(), text[sign]);
    return text;
}

double VAL(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    // Cuts "1E5" to "1", since from_chars would read the exponent.
    text = text.substr(0, text.find_first_not_of("0123456789."));
    double number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    // The test for zero keeps "-0" from giving a negative zero.
    return negative && number != 0 ? -number : number;
}

}  // namespace ze
