// Closing a work area together with its view, and releasing the system lock. All of these are safe
// in any state, so every error path may call them.
#pragma once

#include <string>

namespace ze {

// The system lock is a record lock on the table that is open in this work area.
inline constexpr int kSystemLockArea = 65534;

// Where this file exists it is the lock table, instead of the one in the current folder.
inline constexpr char kFixedLockTable[] = R"(C:\TORQ\NET)";

// The order that holds a work area's view, and the index file in this process's temporary folder
// that holds that order, by its name and in full.
std::string ViewTag(int area);
std::string ViewBagName(int area);
std::string ViewBag(int area);

// Closes the selected work area, or the one that holds the alias, and erases its view bag. The
// selection stays as it was.
void DBCLOSE();
void DBCLOSE(const std::string& cAlias);

// 0 when the file was erased, -1 when not.
int DELETEINDEX(const std::string& cFile);

// The lock is not counted: one call releases it. Without a session there is no lock.
void SUNLOCK();

}  // namespace ze
