/*
 * Records pages into metafiles on the disk, one at a time. Open starts a file and shifts the
 * origin for large pages, Recorded converts points to match, and Close completes the file.
 */
#include "printing/page_files.h"

#include <algorithm>
#include <climits>

#include "runtime/files.h"
#include "runtime/variables.h"
#include "services/file_calls.h"
#include "services/paths.h"
#include "services/temporary_folder.h"
#include "win32/handle.h"

namespace ze {

PageFiles::PageFiles() {
    const Value* session = FindVariable("VAV_TEMP");
    const std::string folder = session ? session->AsText() : "";
    const std::string chosen = folder.empty() ? TemporaryFolder() : folder;
    // Made full through a name in it, so that the current folder ("") gets its path too.
    const std::string stem = FULLNAME(chosen + kTemporaryMark);
    // Takes the mark off again; where no full name was found, the folder stays as it was given.
    folder_ = stem.empty() ? chosen : stem.substr(0, stem.size() - 1);
}

HDC PageFiles::Open(int nPage, SIZE size) {
    Close();
    names_.push_back(folder_ + PageFileName(nPage));
    recorder_ = CreateMetaFileA(names_.back().c_str());
    // A page 40,000 wide gets the origin 20,000, so its columns are recorded as -20,000 to 20,000.
    origin_ = {size.cx > SHRT_MAX ? size.cx / 2 : 0, size.cy > SHRT_MAX ? size.cy / 2 : 0};
    if (origin_.x || origin_.y) SetWindowOrgEx(recorder_, -origin_.x, -origin_.y, nullptr);
    return recorder_;
}

POINT PageFiles::Recorded(POINT point) const {
    return {std::clamp<LONG>(point.x - origin_.x, SHRT_MIN, SHRT_MAX),
            std::clamp<LONG>(point.y - origin_.y, SHRT_MIN, SHRT_MAX)};
}

bool PageFiles::Close() {
    // Clearing `recorder_` first makes a second Close harmless and true. Releasing the returned
    // handle leaves the file on the disk.
    return !recorder_ || UniqueMetaFile(CloseMetaFile(std::exchange(recorder_, nullptr)));
}

void PageFiles::Erase() {
    Close();
    // The list is emptied as it is read, so the destructor does not delete the same names again.
    for (const std::string& name : std::exchange(names_, {})) FERASE(name);
}

}  // namespace ze
