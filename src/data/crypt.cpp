#include "data/crypt.h"

#include <algorithm>

#include "runtime/text.h"

namespace ze {
namespace {

constexpr char kFlippedBits = '\x95';

// White space stays, and so does each byte that would turn into it. Otherwise some text would come
// out blank, and a blank text is not scrambled back.
char Scrambled(char byte) {
    const char partner = static_cast<char>(byte ^ kFlippedBits);
    return IsBlank({&byte, 1}) || IsBlank({&partner, 1}) ? byte : partner;
}

}  // namespace

Value CRYPT(const Value& xValue) {
    if (EMPTY(xValue)) return xValue;
    if (xValue.IsNumber()) return Number{-xValue.AsDouble(), 0, xValue.AsNumber().decimals};
    if (!xValue.IsText()) return xValue;
    std::string text = xValue.AsText();
    std::ranges::transform(text, text.begin(), Scrambled);
    return text;
}

}  // namespace ze
