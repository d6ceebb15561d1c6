// The disk server: its port setting, its window and its port.
#pragma once

#include <string>

#include "app/line.h"

namespace ze {

// Opens and sets up a port such as "COM1", and has the line's window feed the receive buffer from
// it. Answers kNoComm after telling the user which step failed.
CommId APRICOM(Line& line, const std::string& cPort);

// Returns when the window has closed.
void MAIN();

}  // namespace ze
