#include "data/literals.h"

#include "data/bags.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace ze {
namespace {

// Literals have no escapes, so runs of double quotes go between brackets, and the rest between
// double quotes:  "5" + ["] + " disk"
std::string JoinedRuns(std::string_view text) {
    std::string joined;
    while (!text.empty()) {
        const bool quotes = text.front() == '"';
        const std::string run(
            text.substr(0, quotes ? text.find_first_not_of('"') : text.find('"')));
        if (!joined.empty()) joined += " + ";
        joined += quotes ? '[' + run + ']' : '"' + run + '"';
        text.remove_prefix(run.size());
    }
    return joined;
}

// In the date format, unless its years of two digits would put the date in another century.
std::string DateLiteral(Date date) {
    const std::string text = DTOC(date);
    if (CTOD(text) == date) return "CTOD( \"" + text + "\" )";
    return "STOD( \"" + DTOS(date) + "\" )";
}

}  // namespace

Value MKSTR(const Value& xValue) {
    if (EMPTY(xValue)) return R"("")";
    if (xValue.IsDate()) return DateLiteral(xValue.AsDate());
    if (xValue.IsNumber()) return FixedText(xValue.AsDouble(), xValue.AsNumber().decimals);
    if (!xValue.IsText()) return xValue;
    return IsSqlTable() ? '\'' + STRTRAN(xValue.AsText(), "'", "''") + '\''
                        : JoinedRuns(xValue.AsText());
}

}  // namespace ze
