// Searches by typing, meant for the `bKeyChar` of a grid over the selected work area. They take
// the characters from the blank to the tilde and ignore the others. What is typed is only ever
// compared with keys and values, and never becomes part of an expression.
//
// `cScope` is what every key of interest begins with. A search that fails moves nothing.
#pragma once

#include <string>

#include "runtime/value.h"

namespace ze {

class TWBrowse;

// Goes to the first key that begins with all that has been typed, in capitals. Backspace takes a
// character back, and one that matches nothing is dropped. The text starts afresh when the current
// record has changed since the last key, or after the call without arguments.
void KEYSEARCH(TWBrowse& oBrw, int nKey, const std::string& cScope = "");
void KEYSEARCH();

// Each goes to the next record that begins with the letter, and after the last one to the first.
// KEYSEEK looks at the controlling order's key, KEYLOCATE at any expression.
void KEYSEEK(TWBrowse& oBrw, int nKey, const std::string& cScope = "");
void KEYLOCATE(TWBrowse& oBrw, int nKey, const std::string& cField);

// DBSEEK, except that a table without an order of such keys just has no such record.
bool SeekIfOrdered(const Value& xKey);

}  // namespace ze
