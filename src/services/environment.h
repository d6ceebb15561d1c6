// The working environment: prepared before a program's main function, cleaned up after it.
// Programs get both through RunProgram.
#pragma once

namespace ze {

// Makes the global settings, creates the session variables VAV_USER, VAV_TEMP, VAV_PASSWD and
// VAV_LEVEL, sweeps away what earlier runs left behind, and has Windows answer a disk that is not
// ready with an error code instead of a box of its own.
void INIT$();

// Closes every table and removes the traces of the user's session, if there is one.
void EXIT$();

// Closes every table, selects work area 1 and erases the view bags.
void CLOSEALL();

}  // namespace ze
