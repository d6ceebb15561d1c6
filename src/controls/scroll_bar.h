// TScrollBar: a scroll-bar control, or a wrapper around one of a window's own two bars.
//
// Line and page requests move the thumb and then run their callback. Dragging moves nothing by
// itself: `bTrack` or `bPos` must call SetPos if the thumb is to stay.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "kit/control.h"

namespace ze {

// Sets a 32-bit range and a page of 1, and answers the position. With nothing to scroll a window's
// bar hides, unless it is the vertical one and `lDisableNoScroll` asks for it to be greyed.
int SETSCROLLRANGE(HWND hWnd, int nBar, int nMin, int nMax, bool lRedraw,
                   bool lDisableNoScroll = false);

// Where the thumb is being dragged, in 32 bits; the scroll messages carry only 16. 0 on failure.
int GETSCROLLINFOPOS(HWND hWnd, int nBar);

class TScrollBar : public TControl {
public:
    using Action = std::function<void()>;
    using ThumbAction = std::function<void(int nPos)>;

    struct Args {
        int nId = 0;   // for ReDefine
        int nRow = 0;  // for New, in cells of 14 by 8 pixels unless lPixel
        int nCol = 0;
        int nMin = 0;
        int nMax = 0;
        int nPgStep = 1;
        bool lVertical = true;  // a resource has its own orientation
        int nWidth = lVertical ? 16 : 100;
        int nHeight = lVertical ? 100 : 17;
        Action bGoUp, bGoDown, bPageUp, bPageDown;
        ThumbAction bPos;
        bool lPixel = false;
        COLORREF nClrFore = GetSysColor(COLOR_WINDOW);
        COLORREF nClrBack = GetSysColor(COLOR_SCROLLBAR);
        std::string cMsg;
        bool lUpdate = false;
        std::function<bool()> bWhen;
        WindowCheck bValid;
        bool lDesign = false;
    };

    struct WinArgs {
        int nMin = 1;
        int nMax = 2;
        int nPgStep = 1;
        bool lVertical = true;
        Action bGoUp, bGoDown, bPageUp, bPageDown;
        ThumbAction bPos;
        // Kept, but never asked: the wrapper is none of its owner's controls.
        bool lUpdate = false;
        std::function<bool()> bWhen;
        WindowCheck bValid;
    };

    // What a form designer would show and save.
    static constexpr std::array<std::string_view, 10> aProperties{
        "cVarName", "nMin",   "nMax",    "nPgStep", "nTop",
        "nLeft",    "nWidth", "nHeight", "Cargo",   "nOrientation"};

    static TScrollBar& New(Parent oWnd, const Args& args);
    static TScrollBar& ReDefine(Parent oWnd, const Args& args);

    // Wraps a bar of `oWnd`, whose window must exist. The wrapper is none of its controls, and
    // gets the bar's requests for as long as it is kept.
    static std::shared_ptr<TScrollBar> WinNew(TWindow& oWnd, const WinArgs& args);

    std::string ClassName() const override { return "TSCROLLBAR"; }

    int GetPos() const;
    std::pair<int, int> GetRange() const;
    int SetPos(int nPos) const;  // answers the previous position

    // SetRange resets the page to 1, so SetPage comes after it.
    int SetRange(int nNewMin, int nNewMax, bool lDisableNoScroll = true);
    void SetPage(int nPage, bool lRedraw = false) const;

    void GoUp() const;
    void GoDown() const;
    void GoTop() const { MoveTo(nMin, bGoTop); }
    void GoBottom() const { MoveTo(nMax, bGoBottom); }
    void PageUp() const { MoveTo(GetPos() - nPgStep, bPageUp); }
    void PageDown() const { MoveTo(GetPos() + nPgStep, bPageDown); }
    void ThumbPos(int nPos) const;
    void ThumbTrack(int nPos) const;

    // 1 is vertical and 2 horizontal. Setting it changes the window's style, not `lVertical`.
    int nOrientation() const { return lVertical ? 1 : 2; }
    void _nOrientation(int nNew) const;

    Reply HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
    Reply MouseMove(int nRow, int nCol, int nKeyFlags) override;
    Reply EraseBkGnd(HDC /*hDC*/) override { return true; }

    bool lVertical = true;
    bool lReDraw = true;
    bool lIsChild = false;  // a wrapper
    bool lDrag = false;     // made with `lDesign`: `bMMoved` may keep the mouse from the bar
    int nMin = 0;
    int nMax = 0;
    int nPgStep = 1;
    Action bGoUp, bGoDown, bGoTop, bGoBottom, bPageUp, bPageDown;
    ThumbAction bPos;    // the thumb was released
    ThumbAction bTrack;  // it is being dragged

protected:
    std::string WindowClass() const override { return "SCROLLBAR"; }
    void Default() override;

private:
    static std::shared_ptr<TScrollBar> Build(Parent oWnd, const auto& args);
    HWND BarWindow() const { return lIsChild ? oWnd->hWnd : hWnd; }
    int BarCode() const { return !lIsChild ? SB_CTL : lVertical ? SB_VERT : SB_HORZ; }
    void MoveTo(int nPos, const Action& bThen) const;
};

}  // namespace ze
