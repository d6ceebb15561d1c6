// The folder in which a process keeps its temporary files, such as its view bags and the pages of
// its previews, where no other process reads, overwrites or erases them.
//
// Such a folder lies under TEMP or, where none can be made there, in the current folder. It has a
// temporary name, and holds the session marker, which its process keeps open, and to itself, for
// as long as the folder is in use. A folder whose path leaves no room for every name that the
// process keeps there counts as one that cannot be made. The start-up sweeps of other processes
// leave it alone while they cannot open the marker, and remove it after.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/files.h"

namespace ze {

struct MarkedFolder {
    std::string name;  // the last part
    std::string path;  // in full, with a final backslash
    FileHandle marker;
    bool isMade = false;  // when the marker is not open, whether it was the marker that failed
};

// The name of a page that a print job records for its preview, in the folder of its pages.
std::string PageFileName(int nPage);

// In `parent`, which ends with a backslash, or is empty for the current folder; the path is a full
// one either way. Where the marker, a page or a view bag of any number would not fit under the
// path limit there, nothing is made, and `isMade` is false. Tries the next name where another
// process has drawn the same one, or has swept the folder away before the marker was in it.
MarkedFolder MakeMarkedFolder(const std::string& parent);

// Whether a folder, named with a final backslash, has the temporary name that the system gives it.
bool IsMarkedFolder(const std::string& folder);

// Whether the last part of a name is one that GETNEWFNAME gives.
bool IsTemporaryName(std::string_view name);

// With a final backslash: the session's folder or, without one, this process's own, made the first
// time it is asked for. Where none can be made anywhere, the current folder (""), from then on.
std::string TemporaryFolder();

// The same, but nothing where this process has not yet asked for a folder of its own, so that none
// of its files can be there.
std::optional<std::string> TemporaryFolderInUse();

}  // namespace ze
