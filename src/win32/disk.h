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

// Every rename by name goes through here, with the same check and the same answer when it fails:
// it moves the file of that name, and never one that a link of that name leads to. It never
// replaces a file. Across volumes a file is copied, and erased where it was once the copy is on
// the disk; a folder cannot leave its volume.
OsError RenameFile(const std::string& from, const std::string& to);

// Every removal of a folder goes through here: of an empty one only (ERROR_DIR_NOT_EMPTY
// otherwise), and never of one that a link of that name leads to, with EraseFile's answer then.
OsError RemoveEmptyFolder(std::string name);

}  // namespace ze
