// The drives of this computer, and the checks made before writing to one.
//
// A drive is given as "C:"; the empty text stands for the current folder. A check that finds a
// problem releases the system lock and tells the user before it answers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ze {

enum class DriveKind { kAll, kFloppy, kOther };

// In alphabetical order.
std::vector<std::string> ADISK(DriveKind nKind = DriveKind::kAll);

// The drive that a file name begins with, else the current one; empty in a network folder.
std::string DriveOf(const std::string& cFile = "");

// Releases the system lock, so that no other station waits for this user, then shows the message.
void ReportDiskProblem(std::string_view message);

// True when the drive can be entered.
bool ISREADY(const std::string& cDrive, bool lShowMsg = true);

// True when the drive is not ready or has less than nBytes free. The empty text is not checked.
bool ISFULL(const std::string& cDrive, uint64_t nBytes = 8192);

// True when the drive is not ready or no file can be created in its current folder.
bool ISPROTECTED(const std::string& cDrive);

// True when the file exists and may not be written, or another program keeps it to itself.
bool ISREADONLY(const std::string& cFile);

}  // namespace ze
