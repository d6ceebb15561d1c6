// TProgress: the system's progress bar.
#pragma once

#include "kit/control.h"

namespace ze {

class TProgress : public TControl {
public:
    struct Args {
        int nRow = 0;  // in pixels
        int nCol = 0;
        int nWidth = 100;
        int nHeight = 10;
    };

    static TProgress& New(Parent oWnd, const Args& args);

    std::string ClassName() const override { return "TPROGRESS"; }

    // These need the window. The range starts as 0 to 100.
    void SetRange(int nMin, int nMax) const;
    void SetPos(int nPos) const;

protected:
    std::string WindowClass() const override;
};

}  // namespace ze
