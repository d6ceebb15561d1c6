/*
 * Holds the validators to two kinds of evidence: short lists of texts picked by hand and long
 * reference lists of texts with their verdicts. The validators share one signature, so both
 * helpers take the function under test as an argument and the tests add just the data. The picked
 * lists cover blanks, letter case and the limits of a format; the reference lists cover the check
 * characters.
 */
#include "data/validators.h"

#include <gtest/gtest.h>

#include <sstream>

#include "reference_cases.h"

namespace ze {
namespace {

using Validator = bool (*)(std::string_view);
using Texts = std::initializer_list<const char*>;

void ExpectVerdicts(Validator isValid, Texts accepted, Texts refused) {
    for (const char* text : accepted) EXPECT_TRUE(isValid(text)) << text;
    for (const char* text : refused) EXPECT_FALSE(isValid(text)) << text;
}

void ExpectAgreement(Validator isValid, const char* reference) {
    std::istringstream cases{reference};
    std::string text;
    int counts[2] = {};
    // Reading the pair is the loop's condition, so a failed read ends it; the verdict, 0 or 1,
    // then picks the count to raise.
    for (bool valid = false; cases >> text >> valid; ++counts[valid])
        ASSERT_EQ(isValid(text), valid) << text;
    // An empty or broken list would pass without this: the smaller count must exceed 500.
    EXPECT_GT(std::min(counts[false], counts[true]), 500);
}

TEST(Validators, CheckCharactersAgreeWithAnIndependentLibrary) {
    ExpectAgreement(ISCOD, kTaxCodes);
    ExpectAgreement(ISCOD, kVatNumbers);
    ExpectAgreement(ISIVA, kVatNumbers);
    ExpectAgreement(ISIBAN, kIbans);
}

TEST(Validators, TaxCode) {
    // Blanks may follow but not lead. The third text is a number of eleven digits, filled up with
    // five blanks to sixteen places.
    ExpectVerdicts(ISCOD, {"RSSMRA80A01H501U", "rssmra80a01h501u  ", "12345678903     "},
                   {"RSSMRA80A017501U", " RSSMRA80A01H501U", "R\xC8SMRA80A01H501U", ""});
}

TEST(Validators, VatNumber) {
    ExpectVerdicts(
        ISIVA, {"12345678903", "12345678903  "},
        {"00000000000", "00000000000 ", ":2345678903", "1234567897", "123456789030", ""});
}

// The small letter and the "@" come with check digits that suit their character codes.
TEST(Validators, Iban) {
    ExpectVerdicts(ISIBAN, {"IT60X0542811101000000123456", " IT60X0542811101000000123456   "},
                   {"IT60X0542811101000000123465", "IT91x0542811101000000123456",
                    "IT38X054281110100000012345@", "DE89370400440532013000", ""});
}

TEST(Validators, EmailAddress) {
    ExpectVerdicts(ISEMAIL, {"d'amico_1@a-b.example  ", "a@@b.c", "a.b@c"},
                   {"a@b", "a.b", "a@b. ", "a b@c.d", " a@b.c", "a+b@c.d", "\xE8@b.c", ""});
}

TEST(Validators, Time) {
    ExpectVerdicts(ISTIME, {"23:59:59", "00.00.00", "12:30"},
                   {"24:00:00", "12:60:00", "12:00:60", "12 00 00", "12:00:00 "});
}

}  // namespace
}  // namespace ze
