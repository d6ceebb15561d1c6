// TMsgItem: one of the small panes at the right end of a status bar.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "runtime/scope.h"
#include "win32/windows.h"

namespace ze {

class TMsgBar;

class TMsgItem : Pinned {
public:
    struct Args {
        TMsgBar* oMsgBar = nullptr;  // by default the one that was made last
        std::function<std::string()> bMsg;
        std::optional<int> nWidth;      // by default, what the present text needs
        std::function<bool()> bActive;  // false draws the text in `nClrDisabled`
        COLORREF nClrDisabled = GetSysColor(COLOR_GRAYTEXT);
        bool lTimer = false;  // the bar's timer refreshes it
        std::function<void(int nRow, int nCol)> bAction;
        std::string cToolTip;
    };

    // Appends the item to its bar, which owns it.
    static TMsgItem& New(const Args& args);
    TMsgItem(TMsgBar& bar, const Args& args);

    // Positions are in the bar's client pixels.
    int nLeft() const;
    bool IsOver(int nRow, int nCol) const;
    void Click(int nRow, int nCol) const;

    // Asks again for the text and the state, and has the bar repainted.
    void Refresh();
    void Paint() const;  // on the bar's `hDC`

    TMsgBar& oMsgBar;
    std::function<std::string()> bMsg;
    std::function<bool()> bActive;
    std::function<void(int nRow, int nCol)> bAction;
    std::string cToolTip;
    COLORREF nClrDisabled;
    bool lTimer;
    std::string cMsg;
    bool lActive = true;
    int nWidth = 0;
};

}  // namespace ze
