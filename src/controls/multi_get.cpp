#include "controls/multi_get.h"

#include "win32/keys.h"

namespace ze {
namespace {

DWORD StyleFor(const TMultiGet::Args& args) {
    return WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN |
           (args.lHScroll ? WS_HSCROLL : 0) | (args.lNoVScroll ? 0 : WS_VSCROLL) |
           (args.lCenter ? ES_CENTER : 0) | (args.lRight ? ES_RIGHT : 0) |
           (args.lReadOnly ? ES_READONLY : 0) | (args.lNoBorder ? 0 : WS_BORDER);
}

}  // namespace

std::shared_ptr<TMultiGet> TMultiGet::Build(Parent oWnd, const Args& args) {
    auto field = Make<TMultiGet>(oWnd, args);
    field->lReadOnly = args.lReadOnly;
    field->nLen = args.nLen;
    field->bChange = args.bChange;
    return field;
}

TMultiGet& TMultiGet::New(Parent oWnd, const Args& args) {
    auto field = Build(oWnd, args);
    field->nStyle = StyleFor(args);
    field->nExStyle = WS_EX_CLIENTEDGE;
    return Attach(field);
}

TMultiGet& TMultiGet::ReDefine(Parent oWnd, const Args& args) { return Declare(Build(oWnd, args)); }

void TMultiGet::Initiate(HWND hDlg) {
    TControl::Initiate(hDlg);
    Refresh();
}

void TMultiGet::Refresh(bool /*lErase*/) { SetText(bSetGet ? VarGet().AsText() : ""); }

void TMultiGet::PutCaretAtEnd() const { SetPos(static_cast<int>(SendMsg(WM_GETTEXTLENGTH))); }

void TMultiGet::Append(const std::string& cText) const {
    PutCaretAtEnd();
    SendMsg(EM_REPLACESEL, false, reinterpret_cast<LPARAM>(cText.c_str()));
}

void TMultiGet::GoBottom() const {
    PutCaretAtEnd();
    SendMsg(EM_LINESCROLL, 0, SendMsg(EM_GETLINECOUNT));
}

// Posted, to come after whatever the dialog manager selects.
Reply TMultiGet::GotFocus(HWND hWndLost) {
    if (lReadOnly) {
        PostMsg(EM_SETSEL, GetPos(), GetPos());
    } else if (IsKeyDown(VK_TAB)) {
        PostMsg(EM_SETSEL, 0, -1);
    }
    return TControl::GotFocus(hWndLost);
}

Reply TMultiGet::KeyDown(int nKey, LPARAM nKeyFlags) {
    if (nKey != VK_DELETE || bKeyDown) return TControl::KeyDown(nKey, nKeyFlags);
    if (!lReadOnly || lDelete) Edit(WM_KEYDOWN, nKey, nKeyFlags);
    return 0;
}

Reply TMultiGet::KeyChar(int nKey, LPARAM nKeyFlags) {
    if (HandleShortcut(nKey, nKeyFlags)) return 0;
    if (!lReadOnly && nKey != VK_TAB && nKey != VK_ESCAPE) Edit(WM_CHAR, nKey, nKeyFlags);
    return 0;
}

// The system answers only the low 16 bits of the position. The first line in view starts less than
// 65,536 characters before it, and supplies the rest.
Reply TMultiGet::LButtonDown(int nRow, int nCol, int nKeyFlags) {
    const WORD low = LOWORD(SendMsg(EM_CHARFROMPOS, 0, MAKELPARAM(nCol, nRow)));
    const LRESULT top = SendMsg(EM_LINEINDEX, SendMsg(EM_GETFIRSTVISIBLELINE));
    const LRESULT position = top + static_cast<WORD>(low - top);
    PostMsg(EM_SETSEL, position, position);
    return TControl::LButtonDown(nRow, nCol, nKeyFlags);
}

}  // namespace ze
