/*
 * Checks texts by their length and alphabet first and by arithmetic afterwards, so that the sums
 * can index and subtract without further tests. ISCOD hands a text that is not 16 characters long
 * to ISIVA. Apart from ISCOD, which raises its text to capitals, the checks take letters in the
 * case they come in.
 */
#include "data/validators.h"

#include <algorithm>
#include <array>

#include "runtime/numbers.h"
#include "runtime/text.h"

namespace ze {
namespace {

bool IsCapitalOrDigit(char c) { return IsUpper(c) || IsDigit(c); }

}  // namespace

bool ISCOD(std::string_view cCode) {
    // What the first, third, fifth... character counts, by its place in the alphabet.
    constexpr std::array kOddValues{1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                    20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
    const std::string code = UPPER(RTRIM(cCode));
    if (code.size() != 16) return ISIVA(code);
    if (!IsLetter(code[11]) || !std::ranges::all_of(code, IsCapitalOrDigit)) return false;

    int sum = 0;
    for (size_t index = 0; index < 15; ++index) {
        // A digit and the letter at the same place in the alphabet count alike: "B" and "1" both
        // have place 1, which adds 0 in the first position and 1 in the second.
        const int place = code[index] - (IsDigit(code[index]) ? '0' : 'A');
        sum += index % 2 == 0 ? kOddValues[place] : place;
    }
    return code.back() == 'A' + sum % 26;
}

bool ISIVA(std::string_view cVat) {
    const std::string vat = RTRIM(cVat);
    // Eleven zeros add up to 0 and would pass the sum, so they are refused by name.
    if (vat.size() != 11 || !std::ranges::all_of(vat, IsDigit) || vat == "00000000000")
        return false;

    // The Luhn rule: the check digit brings the sum to a multiple of ten.
    int sum = 0;
    for (size_t index = 0; index < vat.size(); ++index) {
        // A doubled digit counts as the sum of its own digits: 7 becomes 14, which adds 1 + 4 = 5.
        const int term = (vat[index] - '0') * (index % 2 == 0 ? 1 : 2);
        sum += term / 10 + term % 10;
    }
    return sum % 10 == 0;
}

bool ISIBAN(std::string_view cIban) {
    const std::string iban = ALLTRIM(cIban);
    if (iban.size() != 27 || !std::ranges::all_of(iban, IsCapitalOrDigit)) return false;

    // ISO 7064 MOD 97-10, in which a letter stands for two digits: A is 10.
    int remainder = 0;
    // The first four characters go to the end. Taking the remainder at each step keeps the number
    // below 97 * 100, so an int is enough for the whole text.
    for (const char c : iban.substr(4) + iban.substr(0, 4))
        remainder =
            (IsDigit(c) ? remainder * 10 + (c - '0') : remainder * 100 + (c - 'A' + 10)) % 97;
    return remainder == 1;
}

bool ISEMAIL(std::string_view cMail) {
    const std::string mail = RTRIM(cMail);
    const auto allowed = [](char c) {
        return IsLetter(c) || IsDigit(c) || Contains(".@_-'", {&c, 1});
    };
    return Contains(mail, "@") && Contains(mail, ".") && !mail.ends_with('.') &&
           std::ranges::all_of(mail, allowed);
}

bool ISTIME(std::string_view cTime) {
    // Padding makes all three parts readable, while blanks are looked for in the original: "12:30"
    // passes, with its seconds as 0.
    const std::string time = PADR(cTime, 8);
    const auto numberAt = [&](size_t index) { return VAL(time.substr(index, 2)); };
    return !Contains(cTime, " ") && numberAt(0) <= 23 && numberAt(3) <= 59 && numberAt(6) <= 59;
}

}  // namespace ze
