#include "controls/status_item.h"

#include "controls/status_bar.h"
#include "kit/size_grip.h"
#include "runtime/errors.h"

namespace ze {
namespace {

constexpr int kPadding = 12;
constexpr int kGap = 4;
constexpr int kGripRoom = 11;
constexpr COLORREF kSeparatorColor = RGB(165, 178, 208);

int TextWidth(TWindow& window, const std::string& text) {
    const ClientDc dc(window.hWnd);
    const Selected font(dc.get(), window.GetFont()->hFont());
    SIZE size{};
    GetTextExtentPoint32A(dc.get(), text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

}  // namespace

TMsgItem& TMsgItem::New(const Args& args) {
    TMsgBar* bar = args.oMsgBar ? args.oMsgBar : GETMSGBARDEFAULT();
    if (!bar) Fail({.genCode = kErrorArgument, .description = "An item needs a status bar"});
    return bar->AddItem(std::make_unique<TMsgItem>(*bar, args));
}

TMsgItem::TMsgItem(TMsgBar& bar, const Args& args)
    : oMsgBar(bar),
      bMsg(args.bMsg),
      bActive(args.bActive),
      bAction(args.bAction),
      cToolTip(args.cToolTip),
      nClrDisabled(args.nClrDisabled),
      lTimer(args.lTimer) {
    Refresh();
    nWidth = args.nWidth.value_or(TextWidth(bar, cMsg) + kPadding);
}

int TMsgItem::nLeft() const {
    int before = 0;
    int all = 0;
    for (const auto& item : oMsgBar.aItems) {
        if (item.get() == this) before = all;
        all += item->nWidth + kGap;
    }
    if (oMsgBar.lLeft) return kGap + before;
    const bool needsGripRoom = !IsZoomed(oMsgBar.oWnd->hWnd) || ThemesAreOn();
    const int end = oMsgBar.nRight - (needsGripRoom ? kGripRoom : 1);
    return end - all + kGap + before;
}

bool TMsgItem::IsOver(int nRow, int nCol) const {
    const int left = nLeft();
    return nRow > 5 && nCol >= left - 1 && nCol <= left + nWidth - 7;
}

void TMsgItem::Click(int nRow, int nCol) const {
    if (bAction) bAction(nRow, nCol);
}

void TMsgItem::Refresh() {
    if (bMsg) cMsg = bMsg();
    if (bActive) lActive = bActive();
    oMsgBar.Refresh(false);
}

void TMsgItem::Paint() const {
    const HDC dc = oMsgBar.hDC;
    const int left = nLeft();
    const int bottom = oMsgBar.nHeight() - 2;

    const RECT pane{left - kGap, 0, left + nWidth, bottom};
    if (oMsgBar.lInset && !oMsgBar.l2007 && !oMsgBar.l2010 && !oMsgBar.l2015) {
        RECT box{pane.left + 1, 2, pane.right - 1, bottom};
        DrawEdge(dc, &box, BDR_SUNKENOUTER, BF_RECT);
    } else if (oMsgBar.lBorder) {
        FillSolid(dc, {pane.left, 3, pane.left + 1, bottom - 1}, kSeparatorColor);
        FillSolid(dc, {pane.left + 1, 3, pane.left + 2, bottom - 1}, kWhite);
    }
    SetTextColor(dc, lActive ? oMsgBar.nClrText : nClrDisabled);
    DrawLabel(dc, cMsg, {pane.left, TMsgBar::kTextInset, pane.right, bottom}, DT_CENTER);
}

}  // namespace ze
