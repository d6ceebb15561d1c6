// The one door through which the portable folders reach files. Names, sharing, locks and error
// codes are those of Windows. Nothing here raises an error or changes the case of a name.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/scope.h"

namespace ze {

// A Windows error code.
using OsError = int;
inline constexpr OsError kOk = 0;
inline constexpr OsError kFileNotFound = 2;
inline constexpr OsError kPathNotFound = 3;
inline constexpr OsError kAccessDenied = 5;
inline constexpr OsError kSharingViolation = 32;
inline constexpr OsError kLockViolation = 33;
inline constexpr OsError kFileExists = 80;
inline constexpr OsError kDiskFull = 112;

// `value` means something only when there is no error.
template <class T>
struct [[nodiscard]] OsResult {
    T value{};
    OsError error = kOk;
};

// An open file. Destroying it closes it and releases its locks.
class File : Pinned {
public:
    virtual ~File() = default;

    // Reads fewer bytes than asked for only at the end of the file.
    virtual OsResult<size_t> Read(uint64_t offset, std::span<char> buffer) = 0;
    [[nodiscard]] virtual OsError Write(uint64_t offset, std::string_view bytes) = 0;
    virtual OsResult<uint64_t> Size() = 0;
    [[nodiscard]] virtual OsError Resize(uint64_t size) = 0;
    [[nodiscard]] virtual OsError Flush() = 0;

    // Exclusive, and never waits. Any overlap is refused, also with this file's own locks, and a
    // range is unlocked exactly as it was locked.
    [[nodiscard]] virtual OsError Lock(uint64_t offset, uint64_t length) = 0;
    virtual OsError Unlock(uint64_t offset, uint64_t length) = 0;
};

struct OpenMode {
    enum Access { kRead, kWrite, kReadWrite };
    enum Creation { kExisting, kCreateOrEmpty, kCreateNew };

    Access access = kRead;
    bool shared = false;  // others may read and write meanwhile; otherwise they may do neither
    Creation creation = kExisting;
    bool erasable = false;  // with `shared`: others may also erase or rename it meanwhile
};

struct DirectoryEntry {
    std::string name;  // without its folder
    uint64_t size = 0;
    bool isFolder = false;
    bool isHidden = false;
    bool isSystem = false;
    bool isLink = false;  // a junction or a symbolic link
};

class FileSystem : Pinned {
public:
    virtual ~FileSystem() = default;

    virtual OsResult<std::unique_ptr<File>> Open(const std::string& name, OpenMode mode) = 0;
    [[nodiscard]] virtual OsError Erase(const std::string& name) = 0;

    // Never replaces an existing file.
    [[nodiscard]] virtual OsError Rename(const std::string& from, const std::string& to) = 0;

    // Every entry that matches a name with "*" and "?" in its last part, in the system's order.
    virtual std::vector<DirectoryEntry> List(const std::string& pattern) = 0;

    // The absolute form of a name; empty when it has none.
    virtual std::string FullName(const std::string& name) = 0;
};

// Set once by the program's start-up, or by a test.
inline FileSystem* fileSystem = nullptr;

}  // namespace ze
