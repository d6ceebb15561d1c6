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
    const std::string stem = (folder.empty() ? TemporaryFolder() : folder) + kTemporaryMark;
    const std::string fullStem = FULLNAME(stem);
    stem_ = fullStem.empty() ? stem : fullStem;
}

HDC PageFiles::Open(int nPage, SIZE size) {
    Close();
    names_.push_back(stem_ + std::to_string(nPage) + ".WMF");
    recorder_ = CreateMetaFileA(names_.back().c_str());
    origin_ = {size.cx > SHRT_MAX ? size.cx / 2 : 0, size.cy > SHRT_MAX ? size.cy / 2 : 0};
    if (origin_.x || origin_.y) SetWindowOrgEx(recorder_, -origin_.x, -origin_.y, nullptr);
    return recorder_;
}

POINT PageFiles::Recorded(POINT point) const {
    return {std::clamp<LONG>(point.x - origin_.x, SHRT_MIN, SHRT_MAX),
            std::clamp<LONG>(point.y - origin_.y, SHRT_MIN, SHRT_MAX)};
}

bool PageFiles::Close() {
    return !recorder_ || UniqueMetaFile(CloseMetaFile(std::exchange(recorder_, nullptr)));
}

void PageFiles::Erase() {
    Close();
    for (const std::string& name : std::exchange(names_, {})) FERASE(name);
}

}  // namespace ze
