/*
 * Compiles short expression texts, evaluates them and compares the result, mostly as text, with
 * tables of expected outcomes. Outcome turns a value or a thrown ErrorRecord into one string, so
 * successes and errors fit the same tables, which ExpectOutcomes walks. Unless a test passes its
 * own context, names are looked up in the sample person and in the town under TOWNS, then among
 * the variables. Variables and the error handler are set through scoped objects, so they end with
 * the test that made them.
 */
#include "runtime/expression.h"

#include <gmock/gmock.h>

#include "runtime/errors.h"
#include "runtime/picture.h"
#include "runtime/sample_record.h"
#include "runtime/variables.h"

namespace ze {
namespace {

// The value as text, or the error that came instead.
std::string Outcome(const std::string& text, const ExpressionContext& context = SampleContext()) {
    // Compiling and evaluating both happen inside the try, so an expression refused at compile
    // time is reported in the same form as a run-time error.
    try {
        return ToText(Expression(text).Evaluate(context));
    } catch (const ErrorRecord& error) {
        return *error.description + ": " + error.operation;
    }
}

void ExpectOutcomes(std::initializer_list<std::pair<const char*, const char*>> cases) {
    for (const auto& [text, expected] : cases) EXPECT_EQ(Outcome(text), expected) << text;
}

std::string Times(int count, std::string_view piece) {
    std::string text;
    while (count-- > 0) text += piece;
    return text;
}

TEST(Expression, OperatorsBindAndComputeAsUsual) {
    // Power binds before the product, so 2 * 3 ** 2 + 2^3 is 18 + 8. Subtracting a text moves the
    // trailing blanks of the left one behind the result: the three blanks of NAME end up after the
    // x. In '.T. .or. .T. .and. .F.' a plain left-to-right reading would give .F.; .and. binds
    // first, so it is true.
    ExpectOutcomes({
        {"1 + 2 * 3 - 4", "3"},
        {"(1 + 2) * -3", "-9"},
        {"10 - 4 - 3", "3"},
        {"2 * 3 ** 2 + 2^3", "26.00"},
        {"1.5 * .25 + 7 % 4", "3.375"},
        {"1 / 4", "0.25"},
        {"1 / 0 + 5 % 0", "0"},
        {"BORN + 28 - 1", "28/02/85"},
        {"(1 + BORN) - CTOD('31/01/85')", "2"},
        {"NAME - 'x' + '|'", "Rossix   |"},
        {R"("a" + ["] + 'b]')", "a\"b]"},
        {".T. .or. .T. .and. .F.", ".T."},
        {"! 1 = 2 .AND. .not. .F.", ".T."},
        {"PAY>12.and.PAY<=12.5.and.OK", ".T."},
        {"NIL = NIL .AND. NAME != NIL", ".T."},
    });
}

TEST(Expression, ATextEqualsWhatItBeginsWith) {
    // The right side decides how much is compared, so NAME = '' is true. Only == compares whole
    // texts, trailing blanks included. Bytes count as unsigned, which puts CHR(200) above 'z'.
    for (const char* truth :
         {"NAME = 'Ro'", "NAME = ''", "NAME >= 'Ro'", "NAME <= 'Ro'", "NAME <> 'ro'", "'' # 'a'",
          "'Ro' < NAME", "NAME == 'Rossi   '", "'ss' $ NAME", "CHR(200) > 'z'"})
        EXPECT_EQ(Outcome(truth), ".T.") << truth;
    // With the sides swapped, 'Ro' ends before NAME does and is smaller, not equal. A zero byte
    // does not end the comparison, so the b and c after it still count.
    for (const char* lie : {"'Ro' = NAME", "NAME == 'Rossi'", "NAME != 'Ro'", "NAME > 'Ro'",
                            "'' $ NAME", "'a' + CHR(0) + 'b' = 'a' + CHR(0) + 'c'"})
        EXPECT_EQ(Outcome(lie), ".F.") << lie;
}

TEST(Expression, OnlyTheSideThatDecidesIsEvaluated) {
    // MISSING is neither a field nor a variable, so reading it is an error; a plain value proves
    // that its side was skipped. The last case shows that the error does come when that side is
    // needed.
    ExpectOutcomes({
        {"OK .OR. MISSING", ".T."},
        {"!OK .AND. MISSING .AND. MISSING .OR. OK", ".T."},
        {"IF(OK, IIF(!OK, MISSING, 'b'), MISSING) + 'c'", "bc"},
        {"OK .AND. MISSING", "Variable does not exist: MISSING"},
    });
}

TEST(Expression, FunctionsOfKeysAndConditions) {
    // Some sums pack several results into one: AT finds s at 3, which gives 300, then 0 for the
    // absent x, 1 for the trimmed length and 200 for the code, 501 in all. In the sum shown by
    // STR, INT cuts toward zero, so it is 2.5 - 1 + 1.01 + 1 = 3.51.
    ExpectOutcomes({
        {"Upper(NAME) + DtoS(BORN) + Str(PAY)", "ROSSI   19850201  12.50"},
        {"STRTRAN( NOTE, CHR( 13 ) + CHR( 10 ), ' ' )", "one two"},
        {"IF( EMPTY( BORN ), SPACE( 8 ), DTOC( BORN ) )", "01/02/85"},
        {"SUBSTR('abcde', 2, 2) + SUBSTR('abcde', -2) + SUBSTR('ab', 0) + SUBSTR('a', 5)",
         "bcdeab"},
        {"LEFT('abc', 2) + RIGHT('abc', 9) + RIGHT('abc', 1) + LEFT('abc', -1)", "ababcc"},
        {"PADL(7, 3, '0') + PADR(TRIM(NAME), 6) + REPLICATE('ab', 2)", "007Rossi abab"},
        {"AT('s', NAME) * 100 + AT('x', NAME) + LEN(ALLTRIM(' a ')) + ASC(CHR(200))", "501"},
        {"STR(PAY, 5) + STRZERO(RECNO(), 3) + TRANSFORM(PAY, '@E 99.9')", "   1300712,5"},
        {"STR(ABS(-2.5) + INT(-1.9) + ROUND(1.005, 2) + VAL('1x'), 5, 2)", " 3.51"},
        {"MAX(YEAR(BORN), MIN(MONTH(BORN), DAY(BORN)))", "1985"},
        {"{ || LASTREC() = 100 .and. !Deleted() }", ".T."},
    });
}

TEST(Expression, NamesAreFieldsBeforeTheyAreVariables) {
    const PrivateVariable hidden{"name", "variable"};
    const PrivateVariable limit{"nLimit", 12};
    // A bare name finds the field first, M-> goes straight to the variable, and FIELD-> or an
    // alias does not fall back to one. Brackets after an alias move the whole inner expression to
    // that table, so RECNO() is 3 inside them and 7 outside.
    ExpectOutcomes({
        {"TRIM(name) + TRIM(FIELD -> NAME) + M->NAME", "RossiRossivariable"},
        {"PAY > nlimit", ".T."},
        {"towns->NAME + TOWNS->(NAME + STR(RECNO(), 1)) + STR(RECNO(), 1)", "RomaRoma37"},
        {"FIELD->nLimit", "Variable does not exist: NLIMIT"},
        {"TOWNS->PAY", "Variable does not exist: PAY"},
        {"SHOPS->NAME", "Alias does not exist: SHOPS"},
    });
    // With an empty context there is no field to hide the variable. RECNO has nothing to fall back
    // on and fails.
    EXPECT_EQ(Outcome("NAME", {}), "variable");
    EXPECT_EQ(Outcome("RECNO()", {}), "No table is open: RECNO");
}

TEST(Expression, TellsTheFirstNameThatItWouldReadFromAVariable) {
    // The table of the evaluation has NAME and PAY, that of TOWNS only NAME.
    const auto isField = [](std::string_view alias, std::string_view name) {
        return name == "NAME" || (alias.empty() && name == "PAY");
    };
    // A name tied to a table by FIELD-> or an alias does not count as a variable even if the field
    // is absent. Bare names inside brackets do count, checked against that alias. Both branches of
    // IF are searched, although only one would be evaluated.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"UPPER(NAME) + STR(PAY)", std::nullopt},
        {"FIELD->LIMIT + TOWNS->PAY + TOWNS->(NAME) + NAME", std::nullopt},
        {"PAY > nLimit", "NLIMIT"},
        {"M->NAME", "NAME"},
        {"TOWNS->(NAME + PAY)", "PAY"},
        {"TOWNS->(NAME) + PAY + cCity", "CCITY"},
        {"IF(.T., NAME, cOther)", "COTHER"},
    };
    for (const auto& [text, name] : cases) EXPECT_EQ(Expression(text).FirstVariable(isField), name);
}

TEST(Expression, AFieldIsLookedUpOnceForEachTable) {
    const Expression key{"NAME"};
    std::optional<SampleRecord> table;
    table.emplace(1, std::vector<SampleRecord::Field>{{"NAME", "first"}});
    for (int round = 0; round < 3; ++round) EXPECT_EQ(key.Evaluate({&*table}), "first");
    EXPECT_EQ(table->lookUps, 1);

    // Another table at the same address.
    table.emplace(1, std::vector<SampleRecord::Field>{{"CODE", 1}, {"NAME", "second"}});
    EXPECT_EQ(key.Evaluate({&*table}), "second");
    EXPECT_EQ(key.SoleField(*table), 1u);
    // The value would be the same, but this is a computation and not a bare field, so it has no
    // position to give.
    EXPECT_EQ(Expression("NAME + ''").SoleField(*table), std::nullopt);
}

TEST(Expression, AListGivesEveryValueOrTheLast) {
    // The comma inside the quotes belongs to the text, so the list has two entries, not three.
    const Expression list{"'a,b', LEFT('cd', 1)"};
    EXPECT_THAT(list.EvaluateEach(), testing::ElementsAre("a,b", "c"));
    EXPECT_EQ(list.Evaluate(), "c");
    EXPECT_TRUE(Expression("{||}").Evaluate().IsNil());
}

TEST(Expression, WhatIsNoPureComputationDoesNotCompile) {
    // Assignments, macros, subscripts and calls of functions such as FERASE are refused while
    // compiling, so evaluating an expression cannot set off such effects. TryCompile answers with
    // nothing where the constructor throws.
    for (const char* text : {"", "1 +", "(1", "1 2", "'open", "A := 1", "A += 1", "&A", "A[1]",
                             "{|x| x}", "{|| 1", "A->", "A->B->C", "IF(OK, 1)", "UPPER()",
                             "LEFT('a', 1, 2)", "FERASE('x')", "Manutenzione(.F.)", "1,"}) {
        EXPECT_FALSE(Expression::TryCompile(text)) << text;
        EXPECT_THROW(Expression{text}, ErrorRecord) << text;
    }
}

TEST(Expression, WrongTypesAndExcessAreErrors) {
    ExpectOutcomes({
        {"NAME + 1", "Argument error: +"},
        {"PAY = ''", "Argument error: ="},
        {"OK .AND. 1", "Argument error: .AND."},
        {"IF(1, 2, 3)", "Argument error: IF"},
        {"UPPER(PAY)", "Argument error: UPPER"},
        {"10 ^ 400", "Numeric overflow: ^"},
        {"SPACE(2000000000)", "String overflow: SPACE"},
        {"SPACE(60000) + SPACE(60000)", "String overflow: SPACE"},
        {"STRTRAN(SPACE(9000), ' ', SPACE(9000))", "String overflow: STRTRAN"},
        {"STR(1, 2000000000)", "String overflow: STR"},
        {"STR(ROUND(1, 2000000000), 3, 2000000000)", "***"},
        {"RIGHT(TRANSFORM(1, '9.' + REPLICATE('9', 999)), 3)", "000"},
    });
    // A variable may hold more than the SPACE sums above may build: two texts of 2^20 characters
    // join without error. The 101 copies in the last case are too many.
    const PrivateVariable large{"L", std::string(1 << 20, 'x')};
    EXPECT_EQ(Outcome("LEN(STRTRAN(L, 'x', 'y') + L)"), "2097152");
    EXPECT_EQ(Outcome(Times(100, "L + ") + "L"), "String overflow: L");
}

TEST(Expression, NestingIsLimitedButAChainIsNot) {
    EXPECT_EQ(Outcome(Times(10'000, "1 + ") + "1"), "10001");
    // These openings are not closed either, but the depth has to be noticed first, before 10,000
    // levels are entered. The chain above is as long yet stays at one level, so length alone must
    // not count as depth.
    for (const char* opening : {"(", "-", "!", "ABS(", "A->(", "IF("})
        EXPECT_THAT(Outcome(Times(10'000, opening)), testing::StartsWith("Expression too complex"));
}

TEST(Expression, TheHandlerHearsOfADivisionByZero) {
    // The handler's answer takes the place of the failed quotient, so the sum goes on with 40 + 2.
    const ScopedValue handler{errorHandler, [](const ErrorRecord& error) -> Value {
                                  return error.genCode == kErrorZeroDivide ? 40 : 0;
                              }};
    EXPECT_EQ(Outcome("1 / 0 + 2"), "42");
    EXPECT_FALSE(Recover([] { Expression("MISSING").Evaluate(); }));
}

}  // namespace
}  // namespace ze
