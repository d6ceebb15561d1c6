// Numbers in the Italian style, "1.234,50", right-aligned in a fixed width.
//
//                      zero shown   zero blank   sign behind
//     whole            NSTR         ZSTR         SSTR
//     two decimals     ENSTR        EZSTR        ESSTR
//
// nLen counts digits, the two decimals included, and not the separators. It gives at least 1 and at
// most 15 places before the comma; a number that needs more shows as asterisks. Without nLen a
// number from a table has the places of its field, and most others 10 digits. For the whole
// numbers an nLen of 20 means 10.
#pragma once

#include <optional>
#include <string>

#include "runtime/value.h"

namespace ze {

std::string NSTR(const Value& nValue, std::optional<int> nLen = {});
std::string ZSTR(const Value& nValue, std::optional<int> nLen = {});
std::string ENSTR(const Value& nValue, std::optional<int> nLen = {});
std::string EZSTR(const Value& nValue, std::optional<int> nLen = {});

// These end with "-" or a blank, and show a zero only with lZero.
std::string SSTR(const Value& nValue, std::optional<int> nLen = {}, bool lZero = false);
std::string ESSTR(const Value& nValue, std::optional<int> nLen = {}, bool lZero = false);

}  // namespace ze
