#include "kit/control.h"

#include "kit/dialog_template.h"
#include "kit/kit_errors.h"
#include "kit/win_calls.h"
#include "kit/window_handles.h"
#include "runtime/errors.h"
#include "runtime/scope.h"
#include "win32/keys.h"

namespace ze {
namespace {

std::vector<std::weak_ptr<TWindow>> leftUnchecked;

}  // namespace

Parent::Parent() : window_(GETWNDDEFAULT()) {
    if (!window_) Fail({.genCode = kErrorArgument, .description = "A control needs a parent"});
}

int TControl::GetNewId() {
    static int last = 100;
    last = last < 30000 ? last + 1 : 100;
    return last;
}

void TControl::Notify(HWND hWndCtl, int nCode) {
    auto* control = dynamic_cast<TControl*>(WindowOf(hWndCtl));
    if (!control) return;
    const auto held = control->shared_from_this();
    switch (nCode) {
        case BN_CLICKED: control->SendMsg(kMsgClick); break;
        case CBN_SELCHANGE: control->SendMsg(kMsgChange, nCode); break;
        case CBN_CLOSEUP: control->SendMsg(kMsgCloseUp); break;
        case CBN_EDITUPDATE:
            control->SendMsg(kMsgChange, nCode);
            control->EditUpdate();
            break;
    }
}

void TControl::AttachToParent() {
    const auto self = std::static_pointer_cast<TControl>(shared_from_this());
    if (nId == 0) nId = GetNewId();
    if (!oWnd->hWnd) return oWnd->DefControl(self);
    Create();
    Default();
    oWnd->AddControl(self);
}

void TControl::Create() {
    hWnd = win::CreateWindowExA(nExStyle, WindowClass().c_str(), cCaption.value_or("").c_str(),
                                nStyle, nLeft, nTop, nWidth(), nHeight(), oWnd->hWnd,
                                reinterpret_cast<HMENU>(INT_PTR{nId}), GetModuleHandleA(nullptr),
                                nullptr);
    if (!hWnd) FailToCreate(*this);
    TakeOverWindow();
}

void TControl::Initiate(HWND hDlg) {
    hWnd = GetDlgItem(hDlg, nId);
    if (!hWnd) FailOnMissingId(nId);
    const RECT rect = RectInParent(hWnd);
    defined_ = ExchangeShape({{rect.left, rect.top, rect.right - 1, rect.bottom - 1},
                              static_cast<DWORD>(GetWindowLongA(hWnd, GWL_STYLE))});
    TakeOverWindow();
    if (bInit) bInit(*this);
    Default();
}

Reply TControl::Destroy() {
    if (const auto shape = std::exchange(defined_, {})) ExchangeShape(*shape);
    return TWindow::Destroy();
}

TControl::Shape TControl::ExchangeShape(const Shape& shape) {
    return {
        {std::exchange(nLeft, shape.pixels.left), std::exchange(nTop, shape.pixels.top),
         std::exchange(nRight, shape.pixels.right), std::exchange(nBottom, shape.pixels.bottom)},
        std::exchange(nStyle, shape.style)};
}

void TControl::TakeOverWindow() {
    lVisible = nStyle & WS_VISIBLE;
    if (!lActive) win::EnableWindow(hWnd, false);
    Link();
    SetFont(GetFont());
}

std::string TControl::cToChar(bool lTruePixel) const {
    const int scale = lTruePixel ? 1 : 2;
    const RECT units =
        ToDialogUnits({nLeft * scale, nTop * scale, nRight * scale, nBottom * scale});
    return DialogItem(units, nId, WindowClass(), cCaption.value_or(""), nStyle, nExStyle);
}

bool TControl::End() {
    const auto self = shared_from_this();
    if (!oWnd) return true;
    // Also when destroying the window ends with an exception.
    const AtExit forget([&] {
        for (TControl** role : {&oWnd->oBar, &oWnd->oMsgBar, &oWnd->oClient, &oWnd->oCtlFocus}) {
            if (*role == this) *role = nullptr;
        }
        std::erase(oWnd->aControls, self);
    });
    if (hWnd) win::DestroyWindow(hWnd);
    return true;
}

Reply TControl::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
    switch (nMsg) {
        case kMsgClick: Click(); return 0;
        case kMsgChange: Change(); return 0;
        case kMsgColors: return Colors(reinterpret_cast<HDC>(nWParam));
        case WM_KILLFOCUS: {
            const auto hWndNew = reinterpret_cast<HWND>(nWParam);
            const Reply reply = LostFocus(hWndNew);
            LeaveFor(hWndNew);
            return reply;
        }
    }
    return TWindow::HandleEvent(nMsg, nWParam, nLParam);
}

// No check is due when the user has left the window altogether, or is cancelling. Enter may pass
// the focus to a cancel button too, but means the opposite.
void TControl::LeaveFor(HWND hWndNew) {
    if (oWnd->lValidating || !IsChild(GetAncestor(hWnd, GA_ROOT), hWndNew)) return;
    const auto* next = dynamic_cast<TControl*>(WindowOf(hWndNew));
    const bool cancelling = next && next->lCancel && !IsKeyDown(VK_RETURN);
    if (!cancelling && !IsChild(hWnd, hWndNew)) leftUnchecked.push_back(weak_from_this());
    oWnd->PostMsg(kMsgChangeFocus);
}

bool TControl::CheckLeftControls() {
    for (const auto& entry : std::exchange(leftUnchecked, {})) {
        const auto left = entry.lock();
        if (!left || !left->hWnd) continue;
        const auto parent = left->oWnd->shared_from_this();
        const ScopedValue validating(parent->lValidating, true);
        if (left->lValid()) continue;
        if (parent->oWnd) parent->oWnd->BringForward(*parent);
        left->SetFocus();
        return false;
    }
    return true;
}

Reply TControl::Colors(HDC hDC) {
    const auto& brush = lTransparent ? oWnd->oBrush : oBrush;
    if (!brush) return kUnhandled;
    SetTextColor(hDC, nClrText);
    SetBkColor(hDC, nClrPane);
    if (lTransparent) ShowParentThrough(hWnd, hDC);
    return reinterpret_cast<LRESULT>(brush->hBrush());
}

void TControl::PaintParentBack() const {
    const RECT area = GetCliRect();
    ShowParentThrough(hWnd, hDC);
    FillRect(hDC, &area, oWnd->oBrush ? oWnd->oBrush->hBrush() : GetSysColorBrush(COLOR_BTNFACE));
}

Reply TControl::GotFocus(HWND hWndLost) {
    lFocused = true;
    oWnd->oCtlFocus = this;
    oWnd->SetMsg(cMsg);
    if (bGotFocus) bGotFocus(*this, hWndLost);
    return kUnhandled;
}

Reply TControl::LostFocus(HWND hWndNew) {
    oWnd->SetMsg("");
    HideToolTip();
    return TWindow::LostFocus(hWndNew);
}

// In a dialog with an owner the controls see Enter, Esc and Tab before the dialog manager does.
Reply TControl::GetDlgCode(int nKey) {
    if (!oWnd->oWnd) return kUnhandled;
    return CallOldProc(WM_GETDLGCODE, nKey, 0) | DLGC_WANTALLKEYS;
}

bool TControl::Navigate(int nKey, LPARAM nKeyFlags) const {
    if (nKey == VK_ESCAPE) {
        oWnd->KeyDown(nKey, nKeyFlags);
    } else if (nKey == VK_TAB && IsKeyDown(VK_SHIFT)) {
        oWnd->GoPrevCtrl(hWnd);
    } else if (nKey == VK_TAB) {
        oWnd->GoNextCtrl(hWnd);
    }
    return nKey == VK_ESCAPE || nKey == VK_TAB;
}

Reply TControl::KeyDown(int nKey, LPARAM nKeyFlags) {
    return Navigate(nKey, nKeyFlags) ? 0 : TWindow::KeyDown(nKey, nKeyFlags);
}

Reply TControl::KeyChar(int nKey, LPARAM nKeyFlags) {
    if (nKey == VK_ESCAPE) {
        oWnd->KeyChar(nKey, nKeyFlags);
    } else if (nKey == VK_RETURN) {
        PressDefaultButton();
    } else if (nKey != VK_TAB) {
        return TWindow::KeyChar(nKey, nKeyFlags);
    }
    return 0;
}

void TControl::PressDefaultButton() const {
    if (!CheckLeftControls()) return;
    const HWND dialog = GetAncestor(hWnd, GA_ROOT);
    const LRESULT defaultId = win::SendMessageA(dialog, DM_GETDEFID, 0, 0);
    const HWND button =
        HIWORD(defaultId) == DC_HASDEFID ? GetDlgItem(dialog, LOWORD(defaultId)) : nullptr;
    if (WindowClassName(button) == "BUTTON") {
        if (!IsWindowEnabled(button)) return;
        win::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(LOWORD(defaultId), BN_CLICKED),
                          reinterpret_cast<LPARAM>(button));
    } else if (TControl* first = oWnd->FindControl(IDOK)) {
        if (first->ClassName() == "TBTNBMP" && first->lActive) first->SendMsg(kMsgClick);
    }
}

}  // namespace ze
