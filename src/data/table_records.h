// Deleting, numbering and counting the records of the selected work area.
#pragma once

#include <string>

namespace ze {

// Deletes the current record under the file lock, goes to the one that followed it, and unlocks.
// Does nothing at the end of the file.
void DBDEL(bool lCommit = true);

// DBDEL, if the user confirms. Answers whether a record was deleted.
bool DELREC();

// Removes every record of a table that is open exclusively. Its bags, controlling order and scopes
// stay as they were.
void DBZAP();

// One more than the last CODICE that is not empty, right-aligned in ten characters. With `lLock`
// the table stays locked, so that no other station gets the same code; without, every lock goes.
std::string NEXTCODE(bool lLock = true);

// The number of keys within the controlling order's scopes. With `lFirstOrder` they are counted in
// order 1, which keeps those scopes afterwards.
int TOTREC(bool lFirstOrder = true);

}  // namespace ze
