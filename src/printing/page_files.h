// The pages of a job that is recorded for the preview: one Windows metafile each, on the disk.
//
// A page plays in the printer's coordinates. A metafile has only 16 bits for them, so a side of
// more than 32,767 units is recorded with its origin in the middle, which serves up to 65,535.
#pragma once

#include <string>
#include <vector>

#include "runtime/scope.h"
#include "win32/windows.h"

namespace ze {

class PageFiles : Pinned {
public:
    // The files go to the folder that VAV_TEMP names now or, where it names none, to this process's
    // own, whichever becomes the current one later.
    PageFiles();
    ~PageFiles() { Erase(); }

    // The context that records the page. Null when its file, which is listed anyway, cannot be
    // made.
    HDC Open(int nPage, SIZE size);

    // What that context calls a point of the page. One that is out of its reach stays outside.
    POINT Recorded(POINT point) const;

    // Completes the file of the open page, if there is one. False when it could not be written.
    bool Close();

    void Erase();

    // In full, and in the order of the pages.
    const std::vector<std::string>& Names() const { return names_; }

private:
    std::string folder_;  // in full where it can be, with its final backslash
    std::vector<std::string> names_;
    HDC recorder_ = nullptr;
    POINT origin_{};  // of the recorded coordinates, on the page
};

}  // namespace ze
