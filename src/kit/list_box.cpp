/*
 * Fills a list box from aItems and copies the selected text to the bound variable. Select calls
 * Change itself, because LB_SETCURSEL sends no notification.
 */
#include "kit/list_box.h"

namespace ze {

TListBox& TListBox::New(Parent oWnd, const Args& args) {
    auto list = Make<TListBox>(oWnd, args);
    list->aItems = args.aItems;
    list->nStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
    return Attach(list);
}

void TListBox::Default() {
    for (const std::string& item : aItems) {
        const LRESULT index = SendMsg(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        // Position 0 means that nothing is selected yet, so the first of several equal items wins.
        if (GetPos() == 0 && VarGet() == Value(item)) SendMsg(LB_SETCURSEL, index);
    }
}

void TListBox::Select(int nItem) {
    // Item 0 becomes index -1, which clears the selection; Change then leaves the variable alone.
    SendMsg(LB_SETCURSEL, nItem - 1);
    Change();
}

void TListBox::Change() {
    if (GetPos() > 0) VarPut(aItems.at(GetPos() - 1));
}

}  // namespace ze
