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
    if (bAction) bAction();
}

// Only Esc goes the way of the other controls. Enter, the arrows and the mnemonics work because
// the dialog manager keeps them.
Reply TButton::GetDlgCode(int nKey) {
    return nKey == VK_ESCAPE ? TControl::GetDlgCode(nKey) : kUnhandled;
}

}  // namespace ze
