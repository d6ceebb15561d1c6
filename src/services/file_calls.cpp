#include "services/file_calls.h"

#include <bit>

#include "win32/disk.h"
#include "win32/handle.h"

namespace ze {
namespace {

void ChangeAttribute(const std::string& name, int bit, bool wanted) {
    const int attributes = GETFILEATTRIBUTES(name);
    if (attributes == -1 || ((attributes & bit) != 0) == wanted) return;
    SETFILEATTRIBUTES(name, attributes ^ bit);
}

UniqueHandle OpenFileOrFolder(const std::string& name, DWORD access) {
    return UniqueHandle(CreateFileA(name.c_str(), access, 0, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

}  // namespace

bool COPYFILE(const std::string& cFrom, const std::string& cTo, bool lFailIfExists) {
    return CopyFileA(cFrom.c_str(), cTo.c_str(), lFailIfExists);
}

bool MOVEFILE(const std::string& cFrom, const std::string& cTo) {
    return RenameFile(cFrom, cTo) == kOk;
}

bool DELETEFILE(const std::string& cFile) { return EraseFile(cFile) == kOk; }
bool CREATEDIR(const std::string& cDir) { return CreateDirectoryA(cDir.c_str(), nullptr); }
bool REMOVEDIR(const std::string& cDir) {
    const OsError error = RemoveEmptyFolder(cDir);
    SetLastError(error);
    return error == kOk;
}
bool SETCURDIR(const std::string& cDir) { return SetCurrentDirectoryA(cDir.c_str()); }

std::string FULLNAME(const std::string& cFile) {
    char name[MAX_PATH];
    const DWORD length = GetFullPathNameA(cFile.c_str(), MAX_PATH, name, nullptr);
    return std::string(name, length < MAX_PATH ? length : 0);
}

uint64_t DISKFREESPACE(const std::string& cDir) {
    ULARGE_INTEGER available, total, free;
    return GetDiskFreeSpaceExA(cDir.c_str(), &available, &total, &free) ? free.QuadPart : 0;
}

UINT GETDRIVETYPE(const std::string& cRoot) { return GetDriveTypeA(cRoot.c_str()); }

int GETFILEATTRIBUTES(const std::string& cFile) {
    return static_cast<int>(GetFileAttributesA(cFile.c_str()));
}

bool SETFILEATTRIBUTES(const std::string& cFile, int nAttr) {
    return SetFileAttributesA(cFile.c_str(), nAttr);
}

void CLEARREADONLY(const std::string& cFile) {
    ChangeAttribute(cFile, FILE_ATTRIBUTE_READONLY, false);
}

void CLEARHIDDEN(const std::string& cFile) { ChangeAttribute(cFile, FILE_ATTRIBUTE_HIDDEN, false); }
void CLEARSYSTEM(const std::string& cFile) { ChangeAttribute(cFile, FILE_ATTRIBUTE_SYSTEM, false); }
void SETHIDDEN(const std::string& cFile) { ChangeAttribute(cFile, FILE_ATTRIBUTE_HIDDEN, true); }

bool SETFILEDATETIME(const std::string& cFrom, const std::string& cTo) {
    FILETIME written;
    if (const auto from = OpenFileOrFolder(cFrom, 0);
        !from || !GetFileTime(from.get(), nullptr, nullptr, &written)) {
        return false;
    }
    const auto to = OpenFileOrFolder(cTo, GENERIC_WRITE);
    return to && SetFileTime(to.get(), nullptr, nullptr, &written);
}

size_t GETPRIVATEPROFILESECTIONNAMES(std::span<char> cBuffer, const std::string& cIni) {
    return GetPrivateProfileSectionNamesA(cBuffer.data(), static_cast<DWORD>(cBuffer.size()),
                                          cIni.c_str());
}

HANDLE FINDFIRSTFILE(const std::string& cMask, FindData& oFindData) {
    WIN32_FIND_DATAA found{};
    const HANDLE search = FindFirstFileA(cMask.c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) oFindData = std::bit_cast<FindData>(found);
    return search;
}

bool FINDNEXTFILE(HANDLE nHandle, FindData& oFindData) {
    WIN32_FIND_DATAA found{};
    if (!FindNextFileA(nHandle, &found)) return false;
    oFindData = std::bit_cast<FindData>(found);
    return true;
}

bool FINDCLOSE(HANDLE nHandle) { return FindClose(nHandle); }

}  // namespace ze
