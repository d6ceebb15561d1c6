/*
 * Drives the system's progress bar by messages. PBM_SETRANGE32 carries each limit as a full int,
 * where PBM_SETRANGE would leave 16 bits.
 */
#include "kit/progress.h"

#include <commctrl.h>

namespace ze {

TProgress& TProgress::New(Parent oWnd, const Args& args) {
    auto bar = Make<TProgress>(oWnd, args);
    bar->nStyle = WS_CHILD | WS_VISIBLE;
    return Attach(bar);
}

std::string TProgress::WindowClass() const { return PROGRESS_CLASSA; }

void TProgress::SetRange(int nMin, int nMax) const { SendMsg(PBM_SETRANGE32, nMin, nMax); }

void TProgress::SetPos(int nPos) const { SendMsg(PBM_SETPOS, nPos); }

}  // namespace ze
