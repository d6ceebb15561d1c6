// The command loop, in which the device drives every exchange.
#pragma once

#include "app/line.h"

namespace ze {

// Greets the device with a zero byte, then serves its commands until Esc is down, the window has
// been ended or the program is asked to quit. A print job that is open then is dropped, and takes
// the window with it.
void QJ(Line& line);

}  // namespace ze
