// Starting the user's session, which lasts until the program ends.
//
// A session has a user identifier (VAV_USER) and a folder of its own under TEMP (VAV_TEMP). A
// settings file holds the named variables USR_*: USER.USR for everybody, or one for each user.
#pragma once

#include <optional>
#include <string>

#include "runtime/files.h"

namespace ze {

// Without an argument, or wherever USER.USR exists, nobody logs in. Otherwise the user is asked for
// a name and, with true, for its password. Ends the program when the user cancels, or when a folder
// or a file of the session cannot be made.
void USER(std::optional<bool> lPassword = {});

// The open marker file, the user identifier, and the folder with its final backslash. Each replaces
// its value when one is given, and answers the one in force.
FileHandle& SETHUSER(std::optional<FileHandle> nHandle = {});
std::string SETUSER(std::optional<std::string> cId = {});
std::string SETTEMP(std::optional<std::string> cFolder = {});

}  // namespace ze
