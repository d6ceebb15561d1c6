// Every function that an expression can call. None of them may change anything or reach a file.

#include <algorithm>
#include <cmath>

#include "runtime/expression_code.h"
#include "runtime/numbers.h"
#include "runtime/picture.h"
#include "runtime/text.h"

namespace ze::expression {
namespace {

// A number of characters; a negative one is none.
size_t Count(const Value& number) { return std::max(number.AsInt(), 0); }

// Call this before building the text: the allowance has to refuse a huge width or count while
// nothing has been allocated yet.
void Make(const Call& call, uint64_t bytes) {
    Spend(call.allowance.toMake, bytes, call.function.name);
}

// These adapt a function of the runtime that takes one text, one date, or nothing.
template <auto function>
Value OfText(Call& call) {
    return function(call[0].AsText());
}

// The signature in the table has to promise the type that the adapter reads: "D" here, "C" for the
// one above.
template <auto function>
Value OfDate(Call& call) {
    return function(call[0].AsDate());
}

template <auto function>
Value OfNothing(Call&) {
    return function();
}

// For methods of the record source. The table may be null when none is open, which must be caught
// before the call through it.
template <auto method>
Value OfTable(Call& call) {
    if (!call.table) Fail(kNoTable.In(call.function.name));
    return (call.table->*method)();
}

Value Left(Call& call) { return call[0].AsText().substr(0, Count(call[1])); }

Value Right(Call& call) {
    const std::string& text = call[0].AsText();
    // The smaller of the two keeps the unsigned subtraction from wrapping: RIGHT("abc", 5) starts
    // at 3 - 3 = 0 and gives the whole text.
    return text.substr(text.size() - std::min(Count(call[1]), text.size()));
}

// Positions count from 1, and negative ones from the end.
Value Substring(Call& call) {
    const std::string& text = call[0].AsText();
    const int64_t position = call[1].AsInt();
    const int64_t size = std::ssize(text);
    // SUBSTR("HELLO", -3, 2) starts at 5 - 3 = 2 and gives "LL". Position 0 would be -1 and is
    // raised to 0; one past the end becomes the size, where substr still answers an empty text
    // instead of throwing.
    const auto start = std::clamp<int64_t>(position < 0 ? size + position : position - 1, 0, size);
    return text.substr(static_cast<size_t>(start), call.Has(2) ? Count(call[2]) : text.size());
}

Value Position(Call& call) {
    const std::string& part = call[0].AsText();
    // When nothing is found, find answers the largest size_t, and adding 1 wraps it to 0. An empty
    // part would be found at once, so it is given 0 separately.
    return part.empty() ? 0 : call[1].AsText().find(part) + 1;
}

Value Replace(Call& call) {
    const std::string& text = call[0].AsText();
    const std::string& from = call[1].AsText();
    const std::string_view to = call.Has(2) ? call[2].AsText() : std::string_view();
    // Only growth is charged: replacing "," by "; " in "a,b,c" costs 1 byte twice. An empty search
    // text must not enter the loop, which would find it at the same place for ever.
    if (!from.empty() && to.size() > from.size()) {
        for (size_t at = text.find(from); at != text.npos; at = text.find(from, at + from.size()))
            Make(call, to.size() - from.size());
    }
    return STRTRAN(text, from, to);
}

Value Repeated(const Call& call, std::string_view piece, size_t times) {
    // Multiplied in 64 bits, so the product cannot wrap and slip under the allowance. Once this
    // passes, the loop below is bounded by it, and an empty piece ends it at once.
    Make(call, uint64_t{piece.size()} * times);
    std::string text;
    while (text.size() < piece.size() * times) text += piece;
    return text;
}

// The whole width is charged, even if the text already fills part of it. Only the first byte of
// the fill counts, and an empty fill means a blank.
template <auto pad>
Value Padded(Call& call) {
    const size_t width = Count(call[1]);
    Make(call, width);
    const bool hasFill = call.Has(2) && !call[2].AsText().empty();
    return pad(ToText(call[0]), width, hasFill ? call[2].AsText().front() : ' ');
}

template <std::string (*format)(double, int, int)>
Value NumberText(Call& call) {
    const Number& number = call[0].AsNumber();
    // Without a width the number keeps its own decimals. With a width but no third argument it is
    // formatted with none.
    if (!call.Has(1)) return format(number.value, FullWidth(number), number.decimals);
    Make(call, Count(call[1]));
    return format(number.value, call[1].AsInt(), call.Has(2) ? call[2].AsInt() : 0);
}

// The cast keeps the low byte, so 321 gives the same as 65, "A". CHR(0) is a text of one zero
// byte, not an empty one.
Value Character(Call& call) { return std::string(1, static_cast<char>(call[0].AsInt())); }

Value Code(Call& call) {
    const std::string& text = call[0].AsText();
    // Without the cast a byte above 127 could come out negative where char is signed: 233 would
    // become -23.
    return text.empty() ? 0 : static_cast<unsigned char>(text.front());
}

Value Absolute(Call& call) {
    // Changes a copy of the whole Number, so the decimals are kept.
    Number number = call[0].AsNumber();
    number.value = std::abs(number.value);
    return number;
}

Value Rounded(Call& call) {
    const int decimals = call[1].AsInt();
    // A negative count of decimals goes to ROUND as it is, but the result is marked as having 0
    // decimals.
    return Number{.value = ROUND(call[0].AsDouble(), decimals),
                  .decimals = std::clamp(decimals, 0, kMostDecimals)};
}

// Names are matched whole, so the order is free. IF and IIF are absent because the compiler turns
// them into branches. MAX and MIN hand back one of their arguments unchanged, the first on a tie,
// and refuse two of different types.
constexpr Function kFunctions[] = {
    {"ALLTRIM", "C", OfText<ALLTRIM>},
    {"ASC", "C", Code},
    {"AT", "CC", Position},
    {"CHR", "N", Character},
    {"LEFT", "CN", Left},
    {"LEN", "C", [](Call& call) -> Value { return call[0].AsText().size(); }},
    {"LOWER", "C", OfText<LOWER>},
    {"LTRIM", "C", OfText<LTRIM>},
    {"PADL", "*Nc", Padded<PADL>},
    {"PADR", "*Nc", Padded<PADR>},
    {"REPLICATE", "CN",
     [](Call& call) { return Repeated(call, call[0].AsText(), Count(call[1])); }},
    {"RIGHT", "CN", Right},
    {"RTRIM", "C", OfText<RTRIM>},
    {"SPACE", "N", [](Call& call) { return Repeated(call, " ", Count(call[0])); }},
    {"STRTRAN", "CCc", Replace},
    {"SUBSTR", "CNn", Substring},
    {"TRIM", "C", OfText<RTRIM>},
    {"UPPER", "C", OfText<UPPER>},

    {"ABS", "N", Absolute},
    {"INT", "N", [](Call& call) -> Value { return Number{std::trunc(call[0].AsDouble())}; }},
    {"ROUND", "NN", Rounded},
    {"STR", "Nnn", NumberText<STR>},
    {"STRZERO", "Nnn", NumberText<STRZERO>},
    {"VAL", "C", OfText<VAL>},

    {"CTOD", "C", OfText<CTOD>},
    {"DATE", "", OfNothing<DATE>},
    {"DAY", "D", OfDate<DAY>},
    {"DOW", "D", OfDate<DOW>},
    {"DTOC", "D", OfDate<DTOC>},
    {"DTOS", "D", OfDate<DTOS>},
    {"MONTH", "D", OfDate<MONTH>},
    {"STOD", "C", OfText<STOD>},
    {"TIME", "", OfNothing<TIME>},
    {"YEAR", "D", OfDate<YEAR>},

    {"EMPTY", "*", [](Call& call) -> Value { return EMPTY(call[0]); }},
    {"MAX", "**", [](Call& call) { return call[Compare(call) >= 0 ? 0 : 1]; }},
    {"MIN", "**", [](Call& call) { return call[Compare(call) <= 0 ? 0 : 1]; }},
    {"TRANSFORM", "*C", [](Call& call) -> Value { return TRANSFORM(call[0], call[1].AsText()); }},

    {"BOF", "", OfTable<&RecordSource::IsBof>},
    {"DELETED", "", OfTable<&RecordSource::IsDeleted>},
    {"EOF", "", OfTable<&RecordSource::IsEof>},
    {"LASTREC", "", OfTable<&RecordSource::RecordCount>},
    {"RECCOUNT", "", OfTable<&RecordSource::RecordCount>},
    {"RECNO", "", OfTable<&RecordSource::RecordNumber>},
};

}  // namespace

const Function* FindFunction(std::string_view name) {
    // An exact comparison, which finds a function only because the scanner has already raised the
    // name to upper case. The address stays valid for the whole run, and compiled instructions
    // hold on to it.
    const auto* found = std::ranges::find(kFunctions, name, &Function::name);
    return found != std::end(kFunctions) ? found : nullptr;
}

}  // namespace ze::expression
