#include "controls/folder.h"

#include <commctrl.h>

#include <algorithm>

namespace ze {

TFolder& TFolder::New(Parent oWnd, const Args& args) {
    auto folder = Make<TFolder>(oWnd, args);
    folder->nStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | TCS_FOCUSNEVER;
    folder->nExStyle = WS_EX_CONTROLPARENT;
    folder->aPrompts = args.aPrompts;
    folder->aDialogs.resize(args.aPrompts.size());
    for (auto& page : folder->aDialogs) {
        page = TDialog::New({.nStyle = WS_CHILD | DS_CONTROL, .oWnd = folder.get()});
        page->lHelpIcon = false;
    }
    SETWNDDEFAULT(oWnd.get());  // the last page had taken its place
    return Attach(folder);
}

std::string TFolder::WindowClass() const { return WC_TABCONTROLA; }

void TFolder::Default() {
    for (const auto& page : aDialogs) {
        page->Activate({.lModal = false, .bInit = [](TWindow&) { return false; }});
    }
    Refresh();
}

void TFolder::Refresh(bool lErase) {
    SendMsg(TCM_DELETEALLITEMS);
    for (int index = 0; std::string & prompt : aPrompts) {
        const TCITEMA tab{.mask = TCIF_TEXT, .pszText = prompt.data()};
        SendMsg(TCM_INSERTITEMA, index++, reinterpret_cast<LPARAM>(&tab));
    }
    FitPages();
    SetOption(nOption <= std::ssize(aPrompts) ? nOption : 1);
    TControl::Refresh(lErase);
}

void TFolder::FitPages() const {
    RECT area = GetCliRect();
    SendMsg(TCM_ADJUSTRECT, false, reinterpret_cast<LPARAM>(&area));
    for (const auto& page : aDialogs) page->Move(area.top, area.left, Width(area), Height(area));
}

void TFolder::SetOption(int nPage) {
    if (nPage < 1 || nPage > std::ssize(aDialogs)) return;
    nOption = nPage;
    SendMsg(TCM_SETCURSEL, nPage <= std::ssize(aPrompts) ? nPage - 1 : -1);

    TDialog& front = *aDialogs[nPage - 1];
    const bool focusIsBehind = IsChild(hWnd, GetFocus()) && !IsChild(front.hWnd, GetFocus());
    for (const auto& page : aDialogs) {
        if (page.get() != &front) page->Hide();
    }
    front.Show();
    if (!focusIsBehind) return;
    const HWND first = GetNextDlgTabItem(front.hWnd, nullptr, false);
    first ? FocusTabStop(first) : oWnd->GoNextCtrl(nullptr);
}

void TFolder::Change() { SetOption(static_cast<int>(SendMsg(TCM_GETCURSEL)) + 1); }

void TFolder::BringForward(const TWindow& oPage) {
    const auto found = std::ranges::find(aDialogs, &oPage, &std::shared_ptr<TDialog>::get);
    SetOption(static_cast<int>(found - aDialogs.begin()) + 1);
}

Reply TFolder::ReSize(int /*nSizeType*/, int /*nWidth*/, int /*nHeight*/) {
    FitPages();
    return kUnhandled;
}

}  // namespace ze
