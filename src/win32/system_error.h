// Windows error codes in words.
#pragma once

#include <string>

#include "win32/windows.h"

namespace ze {

// One line in the user's language, with the code after it: "Disk full. (112)".
std::string DescribeSystemError(DWORD error);

}  // namespace ze
