// An empty current folder on the real disk, removed with all that is in it afterwards.
#pragma once

#include <filesystem>

#include "runtime/file_system.h"
#include "win32/disk.h"

namespace ze {

class ScratchFolder : Pinned {
public:
    ScratchFolder();
    ~ScratchFolder();

    std::string path() const { return path_.string(); }

private:
    ScopedValue<FileSystem*> disk_{fileSystem, &Disk()};
    std::filesystem::path previous_ = std::filesystem::current_path();
    std::filesystem::path path_;
};

// Makes a folder in the current one whose full path, without a final backslash, has that many
// characters, and answers the path.
std::string FolderOfLength(size_t length);

}  // namespace ze
