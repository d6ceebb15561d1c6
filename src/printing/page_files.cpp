#include "printing/page_files.h"

#include "runtime/files.h"
#include "runtime/variables.h"
#include "services/file_calls.h"
#include "services/paths.h"
#include "win32/handle.h"

namespace ze {

PageFiles::PageFiles() {
    const Value* folder = FindVariable("VAV_TEMP");
    const std::string stem = (folder ? folder->AsText() : "") + kTemporaryMark;
    const std::string fullStem = FULLNAME(stem);
    stem_ = fullStem.empty() ? stem : fullStem;
}

HDC PageFiles::Open(int nPage) {
    Close();
    names_.push_back(stem_ + std::to_string(nPage) + ".WMF");
    return recorder_ = CreateMetaFileA(names_.back().c_str());
}

bool PageFiles::Close() {
    return !recorder_ || UniqueMetaFile(CloseMetaFile(std::exchange(recorder_, nullptr)));
}

void PageFiles::Erase() {
    Close();
    for (const std::string& name : std::exchange(names_, {})) FERASE(name);
}

}  // namespace ze
