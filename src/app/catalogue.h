// The catalogue command.
#pragma once

#include "app/line.h"

namespace ze {

// Takes a pattern and always accepts it. Then sends the folders and stored files that match, framed
// by a title and totals, as records of 32 bytes. The device answers each record with any byte, but
// for the last, which begins with a zero byte.
void CAT(Line& line);

}  // namespace ze
