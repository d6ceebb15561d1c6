// What the names and patterns that the device sends stand for. They may lead anywhere that the
// user can go, but only to files and folders.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/files.h"

namespace ze {

// The full name. Nothing when there is none, or when the name is that of a device (NUL, COM1,
// \\.\C:) or of a stream inside a file, or holds a zero byte, where Windows would stop reading.
std::optional<std::string> DiskName(const std::string& name);

// As DiskName, for something to be created: also nothing when the name is one that the next
// start-up would sweep away.
std::optional<std::string> NewDiskName(const std::string& name);

// As NewDiskName, and also nothing when the name is taken, by a link of any kind too.
std::optional<std::string> FreeDiskName(const std::string& name);

struct Matches {
    std::string folder;  // in full: "C:\" or "C:\GAMES"
    std::vector<DirectoryEntry> entries;

    std::string PathOf(const DirectoryEntry& entry) const;
};

// A pattern without a name part, such as "GAMES/" or "", stands for everything in that folder.
Matches Match(std::string pattern, Listing also = {});

}  // namespace ze
