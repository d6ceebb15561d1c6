// A menu whose items run actions.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "win32/handle.h"

namespace ze {

class TWindow;

struct TMenuItem {
    std::string cPrompt;  // empty for a separator
    std::function<void()> bAction;
};

class TMenu : public std::enable_shared_from_this<TMenu> {
public:
    static std::shared_ptr<TMenu> New(std::vector<TMenuItem> aItems);

    // Pops the menu up at a point of the window's client area, and runs the chosen item's action.
    // It is the window's `oPopup` while it is open. `nFlags` are those of TrackPopupMenu.
    void Activate(int nRow, int nCol, TWindow& oWnd, UINT nFlags = TPM_RIGHTBUTTON);

    // Runs the action of the item with this command id, if there is one.
    void Command(int nId) const;

    // Clear of the ids of controls.
    static constexpr int kFirstId = 31000;

    std::vector<TMenuItem> aItems;
    HACCEL hAccel = nullptr;  // not owned
};

}  // namespace ze
