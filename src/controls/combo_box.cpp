#include "controls/combo_box.h"

#include <algorithm>

#include "runtime/text.h"

namespace ze {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

}  // namespace

std::shared_ptr<TComboBox> TComboBox::Build(Parent oWnd, const Args& args) {
    auto box = Make<TComboBox>(oWnd, args);
    box->aItems = args.aItems;
    box->nStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | args.nStyle;
    box->cPicture = args.cPicture;
    box->nLen = args.nLen;
    box->bChange = args.bChange;
    box->bEChange = args.bEChange;
    return box;
}

TComboBox& TComboBox::New(Parent oWnd, const Args& args) { return Attach(Build(oWnd, args)); }

TComboBox& TComboBox::ReDefine(Parent oWnd, const Args& args) { return Declare(Build(oWnd, args)); }

void TComboBox::Default() {
    if (nLen) SendMsg(CB_LIMITTEXT, *nLen);
    SetItems(aItems);
    if (nStyle & CBS_DROPDOWN) {  // a bit that CBS_DROPDOWNLIST has too
        hBkBrush.reset(CreateSolidBrush(nClrPane));
        hRedBrush.reset(CreateSolidBrush(kRed));
        PostMsg(CB_SETEDITSEL, 0, MAKELPARAM(0, 0));
    }
    if (cPicture) bEChange = [](TComboBox& self) { CBPICTURE(self, self.cPicture.value_or("")); };
}

Reply TComboBox::Destroy() {
    hBkBrush.reset();
    hRedBrush.reset();
    return TControl::Destroy();
}

// By position, so that a sorting style cannot put the list out of step with `aItems`.
void TComboBox::InsertIntoList(const std::string& cItem, int nItem) const {
    SendMsg(CB_INSERTSTRING, nItem - 1, reinterpret_cast<LPARAM>(cItem.c_str()));
}

void TComboBox::SetItems(ItemList aNewItems) {
    SendMsg(CB_RESETCONTENT);
    aItems = std::move(aNewItems);
    for (int position = 0; const std::string& item : *aItems) InsertIntoList(item, ++position);
    Refresh();
}

void TComboBox::Set(const std::string& cValue) {
    const auto found = std::ranges::find(*aItems, RTRIM(cValue), RTRIM);
    if (found != aItems->end()) return Select(static_cast<int>(found - aItems->begin()) + 1);
    Insert(cValue, 1);
    Select(1);
}

void TComboBox::Modify(const std::string& cItem, int nItem) {
    if (nItem < 1 || nItem > std::ssize(*aItems)) return;
    (*aItems)[nItem - 1] = cItem;
    SendMsg(CB_DELETESTRING, nItem - 1);
    InsertIntoList(cItem, nItem);
}

void TComboBox::Insert(const std::string& cItem, int nItem) {
    if (nItem < 1 || nItem > std::ssize(*aItems) + 1) return;
    InsertIntoList(cItem, nItem);
    aItems->insert(aItems->begin() + nItem - 1, cItem);
}

void TComboBox::Changed() {
    if (bChange) bChange(*this, VarGet().AsText());
}

void TComboBox::Change() {
    const std::string text = GetText();
    const auto beginsSo = [&](const std::string& item) { return item.starts_with(text); };
    const bool isItem =
        nAt() > 0 && nAt() <= std::ssize(*aItems) && std::ranges::any_of(*aItems, beginsSo);
    VarPut(isItem ? (*aItems)[nAt() - 1] : text);
    Changed();
}

void TComboBox::EditUpdate() {
    VarPut(GetText());
    if (bEChange) bEChange(*this);
    Changed();
}

void TComboBox::CloseUp() {
    if (bCloseUp) bCloseUp(*this);
}

Reply TComboBox::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
    switch (nMsg) {
        case kMsgCloseUp: CloseUp(); return 0;
        case kMsgChange:
            // The system tells of a choice before it has put it into the edit part.
            if (nWParam == CBN_SELCHANGE && nAt() > 0) Select(nAt());
            break;
        case WM_KILLFOCUS:
            if (IsChild(hWnd, reinterpret_cast<HWND>(nWParam))) return kUnhandled;
            break;
    }
    return TControl::HandleEvent(nMsg, nWParam, nLParam);
}

// A box with an edit part hands the focus on to it, and hears of later moves only from there.
Reply TComboBox::Command(WPARAM nWParam, HWND /*hWndCtl*/) {
    if (HIWORD(nWParam) == EN_SETFOCUS && !lFocused) GotFocus(nullptr);
    if (HIWORD(nWParam) == EN_KILLFOCUS && GetFocus() != hWnd) {
        HandleEvent(WM_KILLFOCUS, reinterpret_cast<WPARAM>(GetFocus()), 0);
    }
    return kUnhandled;
}

Reply TComboBox::GotFocus(HWND hWndLost) {
    PostMsg(CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    return TControl::GotFocus(hWndLost);
}

Reply TComboBox::KeyDown(int nKey, LPARAM nKeyFlags) {
    if (nKey != VK_ESCAPE || !SendMsg(CB_GETDROPPEDSTATE)) {
        return TControl::KeyDown(nKey, nKeyFlags);
    }
    SendMsg(CB_SHOWDROPDOWN, false);
    return 0;
}

// Esc and Enter get this far when they have just closed the list, and must do no more than that.
Reply TComboBox::KeyChar(int nKey, LPARAM nKeyFlags) {
    return nKey == VK_ESCAPE || nKey == VK_RETURN ? 0 : TControl::KeyChar(nKey, nKeyFlags);
}

Reply TComboBox::Colors(HDC hDC) {
    const Reply ownBrush = TControl::Colors(hDC);
    if (!hBkBrush) return ownBrush;
    return reinterpret_cast<LRESULT>((nClrPane == kRed ? hRedBrush : hBkBrush).get());
}

void CBPICTURE(TComboBox& oCombo, std::string_view cPicture) {
    int caret = LOWORD(oCombo.SendMsg(CB_GETEDITSEL));
    const std::string typed = oCombo.GetText();
    std::string text = cPicture == "@!" ? UPPER(typed) : typed;
    if (const auto stray = std::ranges::find_if_not(text, IsDigit);
        cPicture == "9" && stray != text.end()) {
        text.erase(stray);
        caret = std::max(caret - 1, 0);
    }
    if (text != typed) oCombo.SetText(text);
    oCombo.SendMsg(CB_SETEDITSEL, 0, MAKELPARAM(caret, caret));
}

}  // namespace ze
