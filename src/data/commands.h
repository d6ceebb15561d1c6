// A station's side of the command server.
#pragma once

#include <string>

#include "data/command_file.h"

namespace ze {

// Whether SERVER.EXE of the current folder is running, which keeps its file from being written.
bool ISSERVERRUNNING();

// Each waits, handling window messages, and answers whether the server has done the work. A command
// is taken back when the server does not run, or ends before it has finished.
bool CMDREINDEX();
bool CMDUPDATEDB();
bool CMDUPDATE();

// Leaves the command for the server, whenever that may run. False when it could not be written.
bool CMDSINCWEB();

// Has the server build a view, as the senders above, and moves the result in place of `bag`. What
// the request leaves in the shared folder goes when it is done, also the copies of the bags that
// the server could not otherwise reach.
bool BuildViewOnServer(ViewRequest request, const std::string& bag);

// Set in the server while it carries out a command, when it would wait for itself in vain.
inline bool isServingCommand = false;

}  // namespace ze
