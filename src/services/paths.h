// Names of files and folders: taking them apart, checking them, and making new ones.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/file_name.h"

namespace ze {

// The copy of a table that is being packed, in the current folder, and the file that the pack
// holds open meanwhile, which claims the copy's name.
inline const std::string kPackCopy(8, kTemporaryMark);
inline const std::string kPackClaim = kPackCopy + ".LCK";

// The files of a station's request to the command server begin with the prefix and a temporary
// name. The claim, which the station holds open while the request is on its way, ends the name.
inline constexpr char kCommandPrefix[] = "CMD_";
inline constexpr char kCommandClaim[] = ".LCK";

// The mark, the date as YYYYMMDD and the hundredths of a second since midnight. Returns when the
// clock has moved on, so a process never gets a name twice; two processes can.
std::string GETNEWFNAME();

// The folder that TEMP names, with a final backslash; without TEMP, the current drive's root.
std::string SystemTempFolder();

// The full name of the running program's file.
std::string ProgramPath();

// The current folder of a drive, by default the current one: "\" or "\DATI\2024\".
std::string CURPATH(const std::string& cDrive = "");

// Whether the folder exists and can be entered. Enters it for a moment.
bool DIR(const std::string& cDir);

// The folder of the file's full name: "C:\DATI", or "C:\" at the root.
std::string FULLPATH(const std::string& cFile);

// Exactly nLen characters, for display: "C:\...\2015\FATTURE.DBF  ".
std::string SHORTPATH(std::string_view cPath, size_t nLen);

// Whether the text will do as the first part of an 8.3 name, and as a long file name.
bool FNAME(std::string_view cName);
bool LFNFNAME(std::string_view cName);

// Whether the name leads to a device or a raw volume, as "NUL.TXT" and "\\.\C:" do.
bool IsDevice(const std::string& name);

// The files that each mask matches, hidden ones too, without their folders.
std::vector<std::string> WILDEXP(const std::vector<std::string>& aMasks);

}  // namespace ze
