#include "data/number_formats.h"

#include <algorithm>
#include <cmath>

#include "runtime/numbers.h"
#include "runtime/picture.h"

namespace ze {
namespace {

constexpr int kUsualDigits = 10;
constexpr int kLargeNumberWidth = 20;
constexpr int kDecimals = 2;

std::string GroupedNines(int count) {
    constexpr std::string_view kWidest = "999,999,999,999,999";
    const int places = std::clamp(count, 1, 15);
    return std::string(kWidest.substr(kWidest.size() - places - (places - 1) / 3));
}

std::string WholeMask(const Value& value, std::optional<int> digits) {
    const int places = digits.value_or(IntegerWidth(value.AsNumber()));
    return GroupedNines(places == kLargeNumberWidth ? kUsualDigits : places);
}

std::string DecimalMask(const Value& value, std::optional<int> digits) {
    const int width = IntegerWidth(value.AsNumber());
    const int count = digits.value_or(width == kUsualDigits ? width : width + kDecimals);
    return GroupedNines(count - kDecimals) + ".99";
}

// The width comes from the magnitude too, so that a number and its negative line up. The sign is
// that of what is shown, so that a value which rounds to zero has none.
std::string WithSignBehind(const Value& value,
                           std::string (*show)(const Value&, std::optional<int>),
                           std::optional<int> digits) {
    Number magnitude = value.AsNumber();
    magnitude.value = std::abs(magnitude.value);
    const std::string shown = show(magnitude, digits);
    const bool notZero = shown.find_first_of("123456789*") != std::string::npos;
    return shown + (value.AsDouble() < 0 && notZero ? '-' : ' ');
}

}  // namespace

std::string NSTR(const Value& nValue, std::optional<int> nLen) {
    return TRANSFORM(nValue, "@E " + WholeMask(nValue, nLen));
}

std::string ZSTR(const Value& nValue, std::optional<int> nLen) {
    return TRANSFORM(nValue, "@ZE " + WholeMask(nValue, nLen));
}

std::string ENSTR(const Value& nValue, std::optional<int> nLen) {
    return TRANSFORM(nValue, "@E " + DecimalMask(nValue, nLen));
}

std::string EZSTR(const Value& nValue, std::optional<int> nLen) {
    return TRANSFORM(nValue, "@ZE " + DecimalMask(nValue, nLen));
}

std::string SSTR(const Value& nValue, std::optional<int> nLen, bool lZero) {
    return WithSignBehind(nValue, lZero ? NSTR : ZSTR, nLen);
}

std::string ESSTR(const Value& nValue, std::optional<int> nLen, bool lZero) {
    return WithSignBehind(nValue, lZero ? ENSTR : EZSTR, nLen);
}

}  // namespace ze
