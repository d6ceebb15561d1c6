// The runtime's file functions. They work on `fileSystem`, pass every name through ApplyNameCase,
// and raise no error: a failure shows in the result, and its reason in FERROR.
//
// They are the way to the files that a program keeps, whose names follow the setting. Folders, and
// names that the system must get exactly as given, take the program's file-system wrappers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/file_name.h"
#include "runtime/file_system.h"

namespace ze {

// How the last open, read, write, erase or rename of this header ended. The code is the system's
// own, so a file in use (kSharingViolation) can be told from a forbidden one (kAccessDenied).
OsError FERROR();

// Whether a file, hidden or not, matches the name, which may hold "*" and "?". A folder is no file.
bool FILE(std::string_view name);

// What a listing shows besides plain files.
struct Listing {
    bool folders = false;  // with "." and "..", where the system lists them
    bool hidden = false;
    bool system = false;
};

// The entries that match, in the system's order. A pattern without a name part, the empty one
// included, stands for everything in that folder.
std::vector<DirectoryEntry> DIRECTORY(std::string_view pattern, Listing also = {});

// 0 when done, -1 when not. FRENAME never replaces a file.
int FERASE(std::string_view name);
int FRENAME(std::string_view from, std::string_view to);

// A whole file, byte for byte: no end-of-file mark is dropped or added. MEMOWRIT replaces.
std::optional<std::string> MEMOREAD(std::string_view name);
bool MEMOWRIT(std::string_view name, std::string_view bytes);

// An open file with a position in it; false when the open failed. It closes with its scope.
struct FileHandle {
    std::unique_ptr<File> file;
    uint64_t position = 0;

    explicit operator bool() const { return file != nullptr; }
};

// Unless the mode says otherwise, for reading and shared with nobody.
FileHandle FOPEN(std::string_view name, OpenMode mode = {});

// Creates or empties the file, and opens it for reading and writing, shared with nobody.
FileHandle FCREATE(std::string_view name);

// As FCREATE, for a name that the system gives its own files, never one that a user chose. What is
// left under the name is erased first, as every erase is, and the file is then made new, so that
// nothing is written through a link of that name, which the erase leaves. Where the erase fails
// for any reason but an absent file, FERROR tells that reason: kSharingViolation for a file that
// its owner holds open.
FileHandle CreateOwnFile(std::string_view name, OpenMode::Access access = OpenMode::kReadWrite);

// For a file of the system's own that another part makes under the name: erases what is left there
// and answers whether the name is free now. False for a link of that name, which no erase removes,
// and for a file that another holds open.
bool ClearOwnName(std::string_view name);

// Up to `count` bytes: fewer at the end of the file, none after a failure.
std::string FREAD(FileHandle& handle, size_t count);
bool FWRITE(FileHandle& handle, std::string_view bytes);

// Closes early. Does nothing to a handle that is not open.
inline void FCLOSE(FileHandle& handle) { handle = {}; }

// The letter of the current drive, without a colon; empty when the current folder has none.
std::string CURDRIVE();

// The current folder of a drive ("D" or "D:"; by default the current one) without the drive and
// the backslash after it. Drive, backslash and this make the full name, on a network path too.
std::string CURDIR(std::string_view drive = {});

}  // namespace ze
