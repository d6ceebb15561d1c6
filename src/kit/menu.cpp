/*
 * Builds a popup afresh from aItems at each Activate, and runs the chosen action once the menu has
 * closed. Ids follow positions, so a separator uses one up too.
 */
#include "kit/menu.h"

#include "kit/win_calls.h"
#include "kit/window.h"

namespace ze {

std::shared_ptr<TMenu> TMenu::New(std::vector<TMenuItem> aItems) {
    auto menu = std::make_shared<TMenu>();
    menu->aItems = std::move(aItems);
    return menu;
}

void TMenu::Activate(int nRow, int nCol, TWindow& oWnd, UINT nFlags) {
    const UniqueMenu popup(CreatePopupMenu());
    UINT_PTR id = kFirstId;
    for (const TMenuItem& item : aItems) {
        const UINT kind = item.cPrompt.empty() ? MF_SEPARATOR : MF_STRING;
        AppendMenuA(popup.get(), kind, id++, item.cPrompt.c_str());
    }
    POINT at{nCol, nRow};
    ClientToScreen(oWnd.hWnd, &at);

    // Keeps the menu alive until Command has run. The menu must already be held by a shared_ptr,
    // as New makes it.
    const std::shared_ptr<TMenu> self = shared_from_this();
    int chosen = 0;
    {
        const ScopedValue open(oWnd.oPopup, self);
        // TPM_RETURNCMD makes the call return the id, or 0 when nothing was chosen, which Command
        // ignores.
        chosen = win::TrackPopupMenu(popup.get(), nFlags | TPM_RETURNCMD, at.x, at.y, 0, oWnd.hWnd,
                                     nullptr);
    }
    Command(chosen);
}

void TMenu::Command(int nId) const {
    if (nId < kFirstId || nId - kFirstId >= std::ssize(aItems)) return;
    // Id 31002 runs aItems[2]. The copy stays valid even if the action changes aItems.
    if (const auto action = aItems[nId - kFirstId].bAction) action();
}

}  // namespace ze
