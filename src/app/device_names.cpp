/*
 * Turns the names and patterns that the device sends into full paths, or refuses them. The three
 * name checks build on one another, each stricter than the one before, and Match lists entries
 * only for a pattern that passes the first.
 */
#include "app/device_names.h"

#include "runtime/text.h"
#include "services/file_calls.h"
#include "services/paths.h"
#include "win32/disk.h"

namespace ze {

std::optional<std::string> DiskName(const std::string& name) {
    if (name.find('\0') != name.npos) return std::nullopt;
    const std::string full = FULLNAME(name);
    // The search starts after the drive's own colon: in "C:\GAME:X" it finds the one at index 7.
    const bool isStream = full.find(':', 2) != full.npos;
    if (full.empty() || IsDevice(name) || isStream) return std::nullopt;
    return full;
}

std::optional<std::string> NewDiskName(const std::string& name) {
    const auto full = DiskName(name);
    if (!full || NamePart(*full).starts_with(kTemporaryMark)) return std::nullopt;
    return full;
}

std::optional<std::string> FreeDiskName(const std::string& name) {
    const auto full = NewDiskName(name);
    return full && IsNameTaken(*full) ? std::nullopt : full;
}

std::string Matches::PathOf(const DirectoryEntry& entry) const {
    return folder + (folder.ends_with('\\') ? "" : "\\") + entry.name;
}

Matches Match(std::string pattern, Listing also) {
    if (NamePart(pattern).empty()) pattern += '*';
    Matches matches{.folder = FULLPATH(FolderPart(pattern).empty() ? "*" : pattern)};
    // A refused pattern still leaves the folder filled in, with no entries.
    if (DiskName(pattern)) matches.entries = DIRECTORY(pattern, also);
    return matches;
}

}  // namespace ze
