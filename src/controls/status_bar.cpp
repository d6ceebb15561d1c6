#include "controls/status_bar.h"

#include "kit/paint_scopes.h"
#include "kit/size_grip.h"
#include "runtime/date.h"
#include "runtime/text.h"
#include "win32/keys.h"

namespace ze {
namespace {

constexpr UINT kRefreshMilliseconds = 200;

std::weak_ptr<TMsgBar> lastBar;

GradientBands Background() {
    return {{0.5, RGB(254, 254, 255), RGB(232, 236, 246)},
            {0.5, RGB(212, 219, 237), RGB(222, 227, 244)}};
}

void OpenTimeSettings(int /*nRow*/, int /*nCol*/) { WinExec("Control date/time", SW_SHOWNORMAL); }

}  // namespace

TMsgBar* GETMSGBARDEFAULT() { return lastBar.lock().get(); }

TMsgBar& TMsgBar::New(Parent oWnd, const Args& args) {
    const auto bar = Make<TMsgBar>(oWnd, args);
    bar->lCentered = args.lCentered;
    bar->lInset = args.lInset;
    bar->l2007 = args.l2007;
    bar->l2010 = args.l2010;
    bar->cMsgDef = args.cMsg;
    bar->height_ = GETTEXTHEIGHT(ClientDc(bar->oWnd->hWnd).get()) + 2 * kTextInset;
    bar->nStyle = WS_CHILD | WS_VISIBLE | WS_BORDER;
    bar->Register();
    bar->oWnd->oMsgBar = &Attach(bar);
    bar->Dock(1);

    if (args.lKbd) bar->KeybOn();
    if (args.lDate) bar->DateOn();
    if (args.lClock) bar->ClockOn();
    lastBar = bar;
    return *bar;
}

// The window reaches past the parent's edges, so that of its border only the top line shows.
void TMsgBar::Dock(int nOverhang) {
    const RECT area = oWnd->GetCliRect();
    Move(area.bottom - height_, -1, area.right + 2 + nOverhang, height_ + 1);
}

void TMsgBar::Adjust() { Dock(0); }

void TMsgBar::ClockOn() { AddTimeItem(TIME); }

void TMsgBar::DateOn() {
    AddTimeItem([] { return DTOC(DATE()); });
}

void TMsgBar::AddTimeItem(std::function<std::string()> bMsg) {
    TMsgItem::New(
        {.oMsgBar = this, .bMsg = std::move(bMsg), .lTimer = true, .bAction = OpenTimeSettings});
}

void TMsgBar::KeybOn() {
    const auto addIndicator = [this](const char* name, int key) {
        TMsgItem::New({.oMsgBar = this,
                       .bMsg = [name] { return name; },
                       .bActive = [key] { return GETKEYTOGGLE(key); },
                       .nClrDisabled = GetSysColor(COLOR_WINDOW),
                       .lTimer = true});
    };
    addIndicator("Num", VK_NUMLOCK);
    addIndicator("Caps", VK_CAPITAL);
}

TMsgItem& TMsgBar::AddItem(std::unique_ptr<TMsgItem> oItem) {
    if (oItem->lTimer) CheckTimer();
    return *aItems.emplace_back(std::move(oItem));
}

void TMsgBar::CheckTimer() {
    if (oTimer) return;
    oTimer.emplace(kRefreshMilliseconds, [this] { TimerEval(); }).Activate();
}

void TMsgBar::TimerEval() {
    for (const auto& item : aItems) {
        if (item->lTimer) item->Refresh();
    }
}

void TMsgBar::SetMsg(const std::string& cText) {
    cMsg = cText;
    Refresh(false);
}

// A long message stops short of the items, which have no background of their own.
RECT TMsgBar::MessageArea() const {
    RECT area{kTextInset, kTextInset, nWidth() - kGripWidth, height_ - 2};
    if (aItems.empty()) return area;
    if (lLeft) {
        area.left += aItems.back()->nLeft() + aItems.back()->nWidth;
    } else {
        area.right = aItems.front()->nLeft() - kTextInset;
    }
    return area;
}

void TMsgBar::Paint() {
    const OffScreenScope offScreen(*this);
    GRADIENTFILL(hDC, 0, 0, height_ - 2, nWidth(), Background());

    const Selected font(hDC, GetFont()->hFont());
    SetTextColor(hDC, nClrText);
    DrawLabel(hDC, IsBlank(cMsg) ? cMsgDef : cMsg, MessageArea());

    for (const auto& item : aItems) item->Paint();
    MSGPAINT3L(hWnd, hDC);
}

Reply TMsgBar::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
    // Left to the system, the arrow would flash up before each mouse move.
    if (nMsg == WM_SETCURSOR && overAction_) {
        SetCursor(LoadCursorA(nullptr, IDC_HAND));
        return true;
    }
    return TControl::HandleEvent(nMsg, nWParam, nLParam);
}

Reply TMsgBar::Destroy() {
    if (oTimer) oTimer->End();
    return TControl::Destroy();
}

const TMsgItem* TMsgBar::ActionItemAt(int nRow, int nCol) const {
    for (const auto& item : aItems) {
        if (item->bAction && item->IsOver(nRow, nCol)) return item.get();
    }
    return nullptr;
}

Reply TMsgBar::MouseMove(int nRow, int nCol, int nKeyFlags) {
    const TMsgItem* item = ActionItemAt(nRow, nCol);
    if (overAction_ != (item != nullptr)) {
        overAction_ = item != nullptr;
        SendMsg(WM_SETCURSOR, reinterpret_cast<WPARAM>(hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    }
    cToolTip = item ? item->cToolTip : "";
    if (!item) return TControl::MouseMove(nRow, nCol, nKeyFlags);
    CheckToolTip();
    return kUnhandled;
}

Reply TMsgBar::LButtonDown(int nRow, int nCol, int /*nKeyFlags*/) {
    if (const TMsgItem* item = ActionItemAt(nRow, nCol)) item->Click(nRow, nCol);
    return kUnhandled;
}

}  // namespace ze
