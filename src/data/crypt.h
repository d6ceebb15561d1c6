// The scramble in which the users table keeps identifiers and passwords. It has no key: it hides
// them from a glance at the file, and from nobody who tries.
#pragma once

#include "runtime/value.h"

namespace ze {

// Its own inverse. A text keeps its length and a number changes its sign; empty values, and those
// of other types, stay as they are. Stored tables depend on these rules.
Value CRYPT(const Value& xValue);

}  // namespace ze
