// The real file system.
#pragma once

#include "runtime/file_system.h"

namespace ze {

// What a program's start-up assigns to `fileSystem`. It keeps no state and lives as long as the
// process. A name that holds a zero byte is refused, where Windows would act on its beginning.
// Wildcards match the names themselves, never their short aliases.
FileSystem& Disk();

// Every erase of a file goes through here. It takes the file of that name, never the one that a
// link of that name leads to: where the link cannot be removed alone, both stay, and the answer is
// ERROR_CANT_ACCESS_FILE.
OsError EraseFile(const std::string& name);

}  // namespace ze
