#include "controls/scroll_bar.h"

#include <algorithm>

#include "kit/win_calls.h"

namespace ze {

int SETSCROLLRANGE(HWND hWnd, int nBar, int nMin, int nMax, bool lRedraw, bool lDisableNoScroll) {
    SCROLLINFO info{.cbSize = sizeof info,
                    .fMask = SIF_RANGE | SIF_PAGE,
                    .nMin = nMin,
                    .nMax = nMax,
                    .nPage = 1};
    if (nBar == SB_VERT && lDisableNoScroll) info.fMask |= SIF_DISABLENOSCROLL;
    return win::SetScrollInfo(hWnd, nBar, &info, lRedraw);
}

int GETSCROLLINFOPOS(HWND hWnd, int nBar) {
    SCROLLINFO info{.cbSize = sizeof info, .fMask = SIF_TRACKPOS};
    return win::GetScrollInfo(hWnd, nBar, &info) ? info.nTrackPos : 0;
}

std::shared_ptr<TScrollBar> TScrollBar::Build(Parent oWnd, const auto& args) {
    auto bar = Make<TScrollBar>(oWnd, args);
    bar->lVertical = args.lVertical;
    bar->nMin = args.nMin;
    bar->nMax = args.nMax;
    bar->nPgStep = args.nPgStep;
    bar->bGoUp = args.bGoUp;
    bar->bGoDown = args.bGoDown;
    bar->bPageUp = args.bPageUp;
    bar->bPageDown = args.bPageDown;
    bar->bPos = args.bPos;
    return bar;
}

TScrollBar& TScrollBar::New(Parent oWnd, const Args& args) {
    auto bar = Build(oWnd, args);
    if (!args.lPixel) bar->Move(args.nRow * 14, args.nCol * 8);
    bar->lDrag = args.lDesign;
    bar->nStyle = WS_CHILD | WS_VISIBLE | (args.lVertical ? SBS_VERT : SBS_HORZ) |
                  (args.lDesign ? WS_CLIPSIBLINGS : 0);
    return Attach(bar);
}

TScrollBar& TScrollBar::ReDefine(Parent oWnd, const Args& args) {
    auto bar = Build(oWnd, args);
    bar->lVertical = false;
    return Declare(bar);
}

std::shared_ptr<TScrollBar> TScrollBar::WinNew(TWindow& oWnd, const WinArgs& args) {
    auto bar = Build(oWnd, args);
    bar->lIsChild = true;
    oWnd.RouteOwnBar(bar->BarCode(), bar);
    bar->Default();
    return bar;
}

void TScrollBar::Default() {
    SetRange(nMin, nMax);
    SetPos(nMin);
}

std::pair<int, int> TScrollBar::GetRange() const {
    std::pair range{0, 0};
    win::GetScrollRange(BarWindow(), BarCode(), &range.first, &range.second);
    return range;
}

int TScrollBar::GetPos() const { return win::GetScrollPos(BarWindow(), BarCode()); }

// The previous position is asked for: what SetScrollPos answers depends on the visual style.
int TScrollBar::SetPos(int nPos) const {
    const int previous = GetPos();
    win::SetScrollPos(BarWindow(), BarCode(), nPos, lReDraw);
    return previous;
}

int TScrollBar::SetRange(int nNewMin, int nNewMax, bool lDisableNoScroll) {
    nMin = nNewMin;
    nMax = nNewMax;
    return SETSCROLLRANGE(BarWindow(), BarCode(), nMin, nMax, true, lDisableNoScroll);
}

void TScrollBar::SetPage(int nPage, bool lRedraw) const {
    if (nMin <= 0 && nMax <= 0) return;
    const SCROLLINFO info{.cbSize = sizeof info,
                          .fMask = SIF_PAGE | SIF_DISABLENOSCROLL,
                          .nPage = static_cast<UINT>(std::max(nPage, 0))};
    win::SetScrollInfo(BarWindow(), BarCode(), &info, lRedraw);
}

void TScrollBar::MoveTo(int nPos, const Action& bThen) const {
    SetPos(nPos);
    if (bThen) bThen();
}

void TScrollBar::GoUp() const { MoveTo(GetPos() - (GetPos() > nMin ? 1 : 0), bGoUp); }

void TScrollBar::GoDown() const { MoveTo(GetPos() + (GetPos() < nMax ? 1 : 0), bGoDown); }

void TScrollBar::ThumbPos(int nPos) const {
    if (bPos) bPos(nPos);
}

void TScrollBar::ThumbTrack(int nPos) const {
    if (bTrack) bTrack(nPos);
}

void TScrollBar::_nOrientation(int nNew) const {
    const LONG style = GetWindowLongA(hWnd, GWL_STYLE);
    if (nNew == 1) win::SetWindowLongA(hWnd, GWL_STYLE, style | SBS_VERT);
    if (nNew == 2) win::SetWindowLongA(hWnd, GWL_STYLE, style & ~SBS_VERT);
}

Reply TScrollBar::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
    switch (nMsg) {
        case kMsgLineUp: GoUp(); return 0;
        case kMsgLineDown: GoDown(); return 0;
        case kMsgPageUp: PageUp(); return 0;
        case kMsgPageDown: PageDown(); return 0;
        case kMsgThumbPos: ThumbPos(static_cast<int>(nWParam)); return 0;
        case kMsgThumbTrack: ThumbTrack(static_cast<int>(nWParam)); return 0;
    }
    return TControl::HandleEvent(nMsg, nWParam, nLParam);
}

Reply TScrollBar::MouseMove(int nRow, int nCol, int nKeyFlags) {
    const Reply reply = TControl::MouseMove(nRow, nCol, nKeyFlags);
    return lDrag ? reply : kUnhandled;
}

}  // namespace ze
