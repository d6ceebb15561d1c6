// The pages of a job that is recorded for the preview: one Windows metafile each, on the disk.
//
// A page holds no mapping of its own, so its coordinates are those that were drawn into it.
#pragma once

#include <string>
#include <vector>

#include "runtime/scope.h"
#include "win32/windows.h"

namespace ze {

class PageFiles : Pinned {
public:
    // The files go to the folder that VAV_TEMP names now, whichever becomes the current one later.
    PageFiles();
    ~PageFiles() { Erase(); }

    // The context that records the page. Null when its file, which is listed anyway, cannot be
    // made.
    HDC Open(int nPage);

    // Completes the file of the open page, if there is one. False when it could not be written.
    bool Close();

    void Erase();

    // In full, and in the order of the pages.
    const std::vector<std::string>& Names() const { return names_; }

private:
    std::string stem_;
    std::vector<std::string> names_;
    HDC recorder_ = nullptr;
};

}  // namespace ze
