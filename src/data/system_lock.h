// The system lock: one for all the stations that work in a data folder, held during whatever no two
// of them may do at once. It is a record lock on a small table; SUNLOCK releases it.
#pragma once

#include "services/area_close.h"

namespace ze {

// Creates the lock table unless there is one, using the selected work area. A failure ends the
// program.
void SCREATE();

// Waits for the lock, or keeps it when it is held already. Does nothing without a session.
void SLOCK();

}  // namespace ze
