// The printers among which the user can choose.
#pragma once

#include <string>
#include <vector>

#include "kit/printers.h"

namespace ze {

// An empty name, then those of the installed printers in byte order.
std::vector<std::string> ADEVNAMES();

// Lets the user choose the printer of the jobs that name none. False when that is cancelled.
inline bool PSETUP() { return PRINTERSETUP(); }

}  // namespace ze
