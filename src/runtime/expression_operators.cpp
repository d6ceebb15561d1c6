/*
 * Supplies the operators as two tables of symbol, precedence and function; the compiler picks an
 * entry and stores the address of its function for the machine to run. Operators with the
 * signature "**" accept any pair, so they sort out the types themselves and refuse what does not
 * fit. The ordering comparisons all end in Compare, either directly or by way of the looser rule
 * for texts.
 */
#include <algorithm>
#include <cmath>

#include "runtime/expression_code.h"
#include "runtime/text.h"

namespace ze::expression {
namespace {

// Fixed, so that the text of a quotient has the same width in every record.
constexpr int kQuotientDecimals = 2;

bool Are(const Call& call, Value::Type left, Value::Type right) {
    return call[0].type() == left && call[1].type() == right;
}

// Both arguments must be known to be numbers by now. 1.5 + 2.25 is marked with 2 decimals.
Value WithMostDecimals(const Call& call, double result) {
    return Number{.value = result,
                  .decimals = std::max(call[0].AsNumber().decimals, call[1].AsNumber().decimals)};
}

Value Add(Call& call) {
    using enum Value::Type;
    // Moves the left text out instead of copying it, which is allowed because the arguments belong
    // to this call.
    if (Are(call, kText, kText)) return std::move(call[0]).TakeText() + call[1].AsText();
    if (Are(call, kDate, kNumber)) return call[0].AsDate() + call[1].AsDouble();
    // A sum takes its date on either side; a difference only on the left, so a number minus a date
    // is refused.
    if (Are(call, kNumber, kDate)) return call[1].AsDate() + call[0].AsDouble();
    if (!Are(call, kNumber, kNumber)) call.RefuseArguments();
    return WithMostDecimals(call, call[0].AsDouble() + call[1].AsDouble());
}

// Texts are joined too, but the blanks at the end of the first go behind the second.
Value Subtract(Call& call) {
    using enum Value::Type;
    if (Are(call, kText, kText)) {
        std::string text = std::move(call[0]).TakeText();
        // "AB  " - "CD" inserts at 2 and gives "ABCD  ". If the first text is all blanks, the
        // search answers npos, and adding 1 wraps to 0, the front. The move is needed because
        // insert returns a reference, which would be copied.
        return std::move(text.insert(text.find_last_not_of(' ') + 1, call[1].AsText()));
    }
    if (Are(call, kDate, kNumber)) return call[0].AsDate() + -call[1].AsDouble();
    // Two dates give the number of days between them, negative when the first is earlier.
    if (Are(call, kDate, kDate)) return call[0].AsDate().julian - call[1].AsDate().julian;
    if (!Are(call, kNumber, kNumber)) call.RefuseArguments();
    return WithMostDecimals(call, call[0].AsDouble() - call[1].AsDouble());
}

Value Multiply(Call& call) {
    const Number& left = call[0].AsNumber();
    const Number& right = call[1].AsNumber();
    // The decimals add up as on paper: 1.25 * 0.5 has 2 + 1 = 3 and is 0.625.
    return Number{.value = left.value * right.value,
                  .decimals = std::min(left.decimals + right.decimals, kMostDecimals)};
}

// The handler hears of it and may name another result, when it can be asked.
Value DividedByZero(const Call& call) {
    // Without a handler, or while errors are deferred, the result is quietly 0. Otherwise Raise
    // may return, and its answer counts only if it is a number.
    if (!errorHandler || deferErrors) return 0;
    const Value substitute = Raise(kZeroDivisor.In(call.function.name));
    return substitute.IsNumber() ? substitute : Value{0};
}

Value Divide(Call& call) {
    if (call[1].AsDouble() == 0) return DividedByZero(call);
    // Only the marked decimals are fixed; the value keeps its full precision, so 10 / 3 is not
    // rounded here.
    return Number{.value = call[0].AsDouble() / call[1].AsDouble(), .decimals = kQuotientDecimals};
}

Value Remainder(Call& call) {
    if (call[1].AsDouble() == 0) return DividedByZero(call);
    // The result takes the sign of the left side: -7 % 3 is -1.
    return WithMostDecimals(call, std::fmod(call[0].AsDouble(), call[1].AsDouble()));
}

Value Power(Call& call) {
    return Number{.value = std::pow(call[0].AsDouble(), call[1].AsDouble()),
                  .decimals = kQuotientDecimals};
}

Value Negate(Call& call) {
    // Subtracting from 0 keeps a zero positive, where a plain minus would make it a negative zero.
    return Number{.value = 0 - call[0].AsDouble(), .decimals = call[0].AsNumber().decimals};
}

Value Not(Call& call) { return !call[0].AsFlag(); }

// A text counts as equal to any text that it begins with.
int CompareLoosely(const Call& call) {
    if (!Are(call, Value::Type::kText, Value::Type::kText)) return Compare(call);
    // Cuts the left text to the length of the right: "ROMA" = "RO" holds, "RO" = "ROMA" does not,
    // and everything equals an empty right side. The orderings follow suit, so "ROMA" > "RO" is
    // false.
    return call[0].AsText().compare(0, call[1].AsText().size(), call[1].AsText());
}

template <int (*compare)(const Call&)>
Value Equal(Call& call) {
    // Nil may be tested against any type without an error; other mixed pairs go on to be refused
    // in Compare.
    if (call[0].IsNil() || call[1].IsNil()) return call[0] == call[1];
    return compare(call) == 0;
}

Value Unequal(Call& call) { return !Equal<CompareLoosely>(call).AsFlag(); }

Value IsWithin(Call& call) {
    // An empty text is within nothing, although a plain search would find it anywhere.
    return !call[0].AsText().empty() && Contains(call[1].AsText(), call[0].AsText());
}

// These run only when the left side has not decided.
Value RightSide(Call& call) { return call[1]; }

// The first symbol that fits is taken, so each stands before those that it begins with.
constexpr Operator kInfixOperators[] = {
    {kOr, {".OR.", "LL", RightSide}},
    {kAnd, {".AND.", "LL", RightSide}},
    {kComparison, {"==", "**", Equal<Compare>}},
    {kComparison, {"=", "**", Equal<CompareLoosely>}},
    {kComparison, {"!=", "**", Unequal}},
    {kComparison, {"<>", "**", Unequal}},
    {kComparison, {"#", "**", Unequal}},
    {kComparison, {"<=", "**", [](Call& call) -> Value { return CompareLoosely(call) <= 0; }}},
    {kComparison, {">=", "**", [](Call& call) -> Value { return CompareLoosely(call) >= 0; }}},
    {kComparison, {"<", "**", [](Call& call) -> Value { return CompareLoosely(call) < 0; }}},
    {kComparison, {">", "**", [](Call& call) -> Value { return CompareLoosely(call) > 0; }}},
    {kComparison, {"$", "CC", IsWithin}},
    {kSum, {"+", "**", Add}},
    {kSum, {"-", "**", Subtract}},
    {kPower, {"**", "NN", Power}},
    {kPower, {"^", "NN", Power}},
    {kProduct, {"*", "NN", Multiply}},
    {kProduct, {"/", "NN", Divide}},
    {kProduct, {"%", "NN", Remainder}},
};

// A sign binds tighter than a power, so -2 ^ 2 is 4.
constexpr Operator kPrefixOperators[] = {
    {kComparison, {".NOT.", "L", Not}},
    {kComparison, {"!", "L", Not}},
    {kSign, {"-", "N", Negate}},
    {kSign, {"+", "N", [](Call& call) { return call[0]; }}},
};

// Needs nothing of the type but "<", and gives 1, 0 or -1.
template <class T>
int Order(const T& left, const T& right) {
    return (right < left) - (left < right);
}

}  // namespace

std::span<const Operator> InfixOperators() { return kInfixOperators; }
std::span<const Operator> PrefixOperators() { return kPrefixOperators; }

int Compare(const Call& call) {
    const Value& left = call[0];
    const Value& right = call[1];
    // Different types are sent to the nil case, so they and a pair of nils share one refusal.
    switch (left.type() == right.type() ? left.type() : Value::Type::kNil) {
        case Value::Type::kText: return left.AsText().compare(right.AsText());
        case Value::Type::kNumber: return Order(left.AsDouble(), right.AsDouble());
        case Value::Type::kDate: return Order(left.AsDate(), right.AsDate());
        case Value::Type::kDateTime: return Order(left.AsDateTime(), right.AsDateTime());
        case Value::Type::kFlag: return Order(left.AsFlag(), right.AsFlag());
        case Value::Type::kNil: break;
    }
    // Never returns, which is why no value follows.
    call.RefuseArguments();
}

}  // namespace ze::expression
