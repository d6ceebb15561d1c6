// The system's file and folder calls. Unlike the runtime's file functions these pass names on
// exactly as given. None reports anything: a result of true says that the call worked.
//
// They are the way to folders, to attributes, and to names that must keep their case. A program
// reads, writes and lists its files with the runtime's functions, which know the name setting.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "win32/windows.h"

namespace ze {

bool COPYFILE(const std::string& cFrom, const std::string& cTo, bool lFailIfExists = false);
// As FRENAME: never replaces a file, and never moves what a link of the name leads to.
bool MOVEFILE(const std::string& cFrom, const std::string& cTo);
bool DELETEFILE(const std::string& cFile);  // as FERASE: never what a link leads to

bool CREATEDIR(const std::string& cDir);
bool REMOVEDIR(const std::string& cDir);  // an empty one only
bool SETCURDIR(const std::string& cDir);

// Empty when the full name cannot be formed or is longer than 259 characters.
std::string FULLNAME(const std::string& cFile);

// The free bytes on the folder's disk, whatever the user's quota; 0 when the system cannot tell.
uint64_t DISKFREESPACE(const std::string& cDir = ".");

// DRIVE_FIXED, DRIVE_REMOVABLE and so on.
UINT GETDRIVETYPE(const std::string& cRoot);

// FILE_ATTRIBUTE_ bits; -1 when there is no such file or folder.
int GETFILEATTRIBUTES(const std::string& cFile);
bool SETFILEATTRIBUTES(const std::string& cFile, int nAttr);

// These change nothing when there is no such name.
void CLEARREADONLY(const std::string& cFile);
void CLEARHIDDEN(const std::string& cFile);
void CLEARSYSTEM(const std::string& cFile);
void SETHIDDEN(const std::string& cFile);

// Gives the file or folder cTo the last-write time of cFrom.
bool SETFILEDATETIME(const std::string& cFrom, const std::string& cTo);

// Fills the buffer with the names of an INI file's sections, each ended by a zero byte, and one
// more zero byte. Answers the length without that last one.
size_t GETPRIVATEPROFILESECTIONNAMES(std::span<char> cBuffer, const std::string& cIni);

// One match of a file search, laid out as the system's WIN32_FIND_DATAA.
struct FindData {
    DWORD nFileAttr;
    FILETIME cCreatTime;
    FILETIME cLastATime;
    FILETIME cLastWTime;
    DWORD nFileSizeH;
    DWORD nFileSizeL;
    DWORD nReserved0;
    DWORD nReserved1;
    char cFileName[MAX_PATH];
    char cShortName[14];
};

inline FindData OWIN32FINDDATA() { return {}; }

// INVALID_HANDLE_VALUE when nothing matches. End the search with FINDCLOSE, or with a UniqueFind.
[[nodiscard]] HANDLE FINDFIRSTFILE(const std::string& cMask, FindData& oFindData);
bool FINDNEXTFILE(HANDLE nHandle, FindData& oFindData);
bool FINDCLOSE(HANDLE nHandle);

}  // namespace ze
