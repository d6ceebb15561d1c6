// Files in memory, with the names, sharing rules and locks of Windows. Sharing and locks go by open
// file, so a second open stands for a second process. Any operation can be made to fail.
#pragma once

#include <functional>
#include <map>
#include <optional>

#include "runtime/file_system.h"

namespace ze {

// Is the process's file system for as long as it lives, and must outlive its open files.
class MemoryFileSystem : public FileSystem {
public:
    static constexpr std::string_view kCurrentFolder = "C:\\DATA";

    MemoryFileSystem();

    OsResult<std::unique_ptr<File>> Open(const std::string& name, OpenMode mode) override;
    OsError Erase(const std::string& name) override;
    OsError Rename(const std::string& from, const std::string& to) override;
    std::vector<DirectoryEntry> List(const std::string& pattern) override;
    std::string FullName(const std::string& name) override;

    // A test's own access, which no lock or fault affects. Bytes makes a file that is missing.
    void MakeFolder(const std::string& name);
    bool Exists(const std::string& name);
    std::string& Bytes(const std::string& name);
    bool IsFlushed(const std::string& name);  // not written since its last Flush

    // Operations are the calls that can report an error, but for Unlock. They are counted
    // from 1, starting at the call that sets the fault. A write that fails where it would have
    // extended the file leaves half of the extension behind.
    void FailAt(int operation, OsError error = kDiskFull);

    // From that operation on nothing reaches the files, as when the process is killed.
    void StopAt(int operation);

    // Ends the fault, and any interruption, and answers whether the fault struck.
    bool Mend();

    // Runs the action once, just before that operation, as another process might between two
    // operations of this one. Its own operations are not counted. Counted as FailAt counts.
    void InterruptAt(int operation, std::function<void()> action);

private:
    class OpenFile;

    struct Range {
        const OpenFile* owner;
        uint64_t offset;
        uint64_t length;
    };

    struct Node {
        std::string name;  // as it was created, without its folder
        std::string bytes;
        std::vector<Range> locks;
        int opens = 0;
        bool exclusive = false;
        bool flushed = true;
    };

    struct Fault {
        int countdown;
        OsError error;
        bool lasting;
    };

    std::string Key(const std::string& name);
    bool HasFolderFor(const std::string& key) const;
    OsError Missing(const std::string& key) const;
    Node& Make(const std::string& name);
    OsError NextOperation();

    std::map<std::string, Node> files_;           // by upper-case full name
    std::map<std::string, std::string> folders_;  // likewise, to the name as it was made
    std::optional<Fault> fault_;
    std::optional<std::pair<int, std::function<void()>>> interruption_;
    ScopedValue<FileSystem*> installed_{fileSystem, this};
};

}  // namespace ze
