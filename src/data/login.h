// Finding out who the user is, through the login dialogs and the table USERS.DBF. Its fields USERID
// and PASSWD are filled up with blanks and scrambled by CRYPT, LEVEL is a number, and the first
// order of USERS.NTX is on USERID.
#pragma once

#include <string>

namespace ze {

// Asks until it has a name that can be a file's, and answers it in capitals, without blanks around
// it. With `withPassword` name and password must be those of a user, whose password and level then
// go into VAV_PASSWD and VAV_LEVEL. Cancelling, or a table without users, ends the program.
std::string LogIn(bool withPassword);

}  // namespace ze
