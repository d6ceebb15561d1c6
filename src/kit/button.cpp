#include "kit/button.h"

namespace ze {

std::shared_ptr<TButton> TButton::Build(Parent oWnd, const Args& args) {
    auto button = Make<TButton>(oWnd, args);
    button->bAction = args.bAction;
    button->lCancel = args.lCancel;
    return button;
}

TButton& TButton::New(Parent oWnd, const Args& args) {
    auto button = Build(oWnd, args);
    button->nStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    return Attach(button);
}

TButton& TButton::ReDefine(Parent oWnd, const Args& args) { return Declare(Build(oWnd, args)); }

void TButton::Click() {
    // A copy, since the action may replace itself.
    if (const auto action = bAction) action();
}

// The arrows and the mnemonics are left to the dialog manager. Enter is not: it would go to the
// button with the default frame, which does not follow every move of the focus.
Reply TButton::GetDlgCode(int nKey) {
    if (nKey == VK_ESCAPE) return TControl::GetDlgCode(nKey);
    if (nKey != VK_RETURN || !IsPushButton()) return kUnhandled;
    return CallOldProc(WM_GETDLGCODE, nKey, 0) | DLGC_WANTALLKEYS;
}

Reply TButton::KeyChar(int nKey, LPARAM nKeyFlags) {
    if (nKey != VK_RETURN || !IsPushButton()) return TControl::KeyChar(nKey, nKeyFlags);
    return oWnd->SendMsg(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(hWnd));
}

}  // namespace ze
