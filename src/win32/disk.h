// The real file system.
#pragma once

#include "runtime/file_system.h"
#include "win32/handle.h"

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
// replaces a file, nor a link of any kind: a name that IsNameTaken calls taken answers
// ERROR_ALREADY_EXISTS. Across volumes a file is copied under a temporary name, which takes the
// new name only once it is whole and on the disk, and is erased where it was after that; a kill
// at any moment leaves the new name with the whole file or with nothing. A folder cannot leave
// its volume.
OsError RenameFile(const std::string& from, const std::string& to);

// Whether an entry of the folder bears the name: a file, a folder or a link of any kind, one whose
// target is missing included, which under Wine no listing shows. It may make a file of that name
// for a moment, shared with nobody, which goes again at once.
bool IsNameTaken(const std::string& name);

// A new file beside the full name, to take that name once it is whole: under the name with two
// marks in front, or where that is too long for the folder, under one of the same length that
// begins with a mark. It is open for writing, shared with nobody, and marked for deletion, so it
// goes however the program ends until GiveFinalName renames it. Nothing where none can be made.
UniqueHandle CreateTemporaryFor(const std::string& fullName);

// Renames such a file, once it is whole and flushed, to its name, never where IsNameTaken would
// answer true. Its mark for deletion comes off only for the rename, and goes on again where that
// fails.
OsError GiveFinalName(HANDLE temporary, const std::string& name);

// Makes a file of the system's own under the name, new, and holds it open, shared with nobody,
// until the handle closes or the program ends, which erases it. What a run cut short left there is
// erased first. Nothing where it cannot be made: while another holds the name, or where a link
// bears it.
UniqueHandle HoldOwnName(const std::string& name);

// Every removal of a folder goes through here: of an empty one only (ERROR_DIR_NOT_EMPTY
// otherwise), and never of one that a link of that name leads to, with EraseFile's answer then.
OsError RemoveEmptyFolder(std::string name);

}  // namespace ze
