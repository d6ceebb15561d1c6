#include "services/dialog_items.h"

#include "kit/control.h"

namespace ze {

TControl* CTL(TWindow& oWnd, int nPosition) {
    const bool exists = nPosition >= 1 && nPosition <= std::ssize(oWnd.aControls);
    return exists ? oWnd.aControls[nPosition - 1].get() : nullptr;
}

}  // namespace ze
