// Copying and erasing whole folders, and erasing with checks.
//
// Folders are named without a final backslash, so "A:" is the root of that drive. The empty text
// names no folder, and nothing is erased for it.
#pragma once

#include <string>

namespace ze {

// Copies a tree, without its system files. cTo must not exist yet, or with lCreate false must
// exist, and must lie outside cFrom. Stops at the first failure, with a message.
bool COPYDIR(const std::string& cFrom, const std::string& cTo, bool lCreate = true);

// Deletes a tree, read-only files too, and with lSelf the folder itself. Of a junction or symbolic
// link it removes the link, never what that leads to. Stops at the first failure, with a message.
bool DELETEDIR(const std::string& cDir, bool lSelf = true);

// Erases the folder's files, hidden ones too. Stops quietly at the first that cannot be erased.
void DELDIR(const std::string& cDir);

// Erase the folder's visible files, and one file. When the disk or a file cannot be written they
// tell the user and abandon the operation.
void DELROOT(const std::string& cDir);
void DELFILE(const std::string& cFile);

}  // namespace ze
