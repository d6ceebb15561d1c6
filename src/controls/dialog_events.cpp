// How an open dialog answers commands, keys, the mouse and requests to paint.
#include "controls/dialog.h"

#include <uxtheme.h>

#include "kit/menu.h"
#include "kit/paint_scopes.h"
#include "kit/win_calls.h"
#include "kit/window_handles.h"
#include "runtime/text.h"
#include "win32/keys.h"

namespace ze {
namespace {

bool lHelpBusy = false;

bool IsComboBox(HWND hWnd) { return WindowClassName(hWnd).starts_with("COMBOBOX"); }

bool HasMnemonic(HWND hWnd, int nChar) {
    const std::string text = WindowText(hWnd);
    const size_t mark = text.find('&');
    return mark != std::string::npos && mark + 1 < text.size() &&
           ToLower(text[mark + 1]) == ToLower(static_cast<char>(nChar));
}

}  // namespace

Reply TDialog::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
    if (oMenu && oMenu->hAccel) {
        MSG message{.hwnd = GetFocus(), .message = nMsg, .wParam = nWParam, .lParam = nLParam};
        TranslateAcceleratorA(hWnd, oMenu->hAccel, &message);
    }
    switch (nMsg) {
        case WM_PRINTCLIENT: return PrintClient();
        case WM_HELP: return Help(reinterpret_cast<const HELPINFO*>(nLParam));
        case WM_NCACTIVATE: return NCActivate(nWParam != 0);
        case WM_QUERYENDSESSION: return !QueryEndSession();
        case WM_LBUTTONDOWN:
            if (!lHelpIcon.value_or(false)) break;
            Help();
            return kUnhandled;
    }
    return TWindow::HandleEvent(nMsg, nWParam, nLParam);
}

Reply TDialog::Display() {
    {
        const PaintScope painting(*this);
        Paint();
    }
    if (const auto start = std::exchange(bStart, nullptr)) start();
    return 0;
}

Reply TDialog::EraseBkGnd(HDC hDC) {
    if (bEraseBkGnd) return bEraseBkGnd(hDC);
    if (!oBrush) return kUnhandled;
    PaintBack(hDC);
    return true;
}

Reply TDialog::CtlColor(HWND hWndCtl, HDC hDC) {
    const std::string controlClass = WindowClassName(hWndCtl);
    if (IsPage() && Contains("BUTTON,STATIC", controlClass) && IsAppThemed()) {
        DrawThemeParentBackground(hWndCtl, hDC, nullptr);
        TWindow::CtlColor(hWndCtl, hDC);
        SetBkMode(hDC, TRANSPARENT);
        return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    }
    if (lTransparent && oBrush && controlClass == "STATIC" && !WindowOf(hWndCtl)) {
        ShowParentThrough(hWndCtl, hDC);
        return reinterpret_cast<LRESULT>(oBrush->hBrush());
    }
    return TWindow::CtlColor(hWndCtl, hDC);
}

Reply TDialog::Command(WPARAM nWParam, HWND hWndCtl) {
    const int code = static_cast<short>(HIWORD(nWParam));
    const int id = static_cast<short>(LOWORD(nWParam));
    const std::string controlClass = WindowClassName(hWndCtl);
    TWindow* control = WindowOf(hWndCtl);
    const bool menuMayTakeIt = oMenu && id != IDCANCEL;

    // The dialog manager may bring the mnemonic of a page's button here.
    if (control && control->oWnd != this && IsChild(hWnd, hWndCtl)) {
        return control->oWnd->Command(nWParam, hWndCtl);
    }
    if (oPopup) {
        oPopup->Command(id);
    } else if (menuMayTakeIt && !hWndCtl && code == 0) {
        oMenu->Command(id);
    } else if (controlClass == "TOOLBARWINDOW32") {
        if (control) control->Command(nWParam, hWndCtl);
        return true;
    } else if (menuMayTakeIt && code != BN_CLICKED && code != CBN_SELCHANGE) {
        return kUnhandled;
    } else if (id == 0) {
        const bool isEdit = controlClass == "EDIT" && control && control->ClassName() == "TEDIT";
        if (isEdit) control->Command(nWParam, hWndCtl);
    } else if (code == BN_CLICKED) {
        return ButtonCommand(id, hWndCtl);
    } else if (code == CBN_KILLFOCUS) {
        LeaveComboBox(hWndCtl);
    } else {
        TControl::Notify(hWndCtl, code);
    }
    return kUnhandled;
}

// A button was clicked, or the dialog manager has turned Enter or Esc into a command.
Reply TDialog::ButtonCommand(int nId, HWND hWndCtl) {
    if (IsEnded()) return 0;

    // By its window: a control that was added to a resource dialog may share an item's id.
    const auto* button = dynamic_cast<TControl*>(WindowOf(hWndCtl));
    if (button && (nId == IDCANCEL || button->lCancel)) return button->SendMsg(kMsgClick);

    if (!hWndCtl && nId == IDOK) {
        GoNextCtrl(GetFocus());
        return 0;
    }
    if (!hWndCtl || nId == IDCANCEL) {
        End(IDCANCEL);
        return lModal || lCancelHides ? kUnhandled : Reply(0);
    }
    if (!FieldsAllowClickOn(hWndCtl)) return 0;

    // Looked up again, since the checks may have done anything.
    if (const TWindow* control = WindowOf(hWndCtl)) {
        control->SendMsg(kMsgClick);
    } else if (nId == IDOK) {
        End(IDOK);
    }
    return kUnhandled;
}

// A mnemonic clicks before the field that was just left has been checked, or without taking the
// focus from it at all.
bool TDialog::FieldsAllowClickOn(HWND hWndButton) {
    if (lValidating || !TControl::CheckLeftControls()) return false;
    if (!oCtlFocus || oCtlFocus->hWnd == hWndButton) return true;
    const auto field = std::static_pointer_cast<TControl>(oCtlFocus->shared_from_this());
    if (field->hWnd == GetFocus()) field->Assign();
    return field->lValid();
}

// While a field that is not valid takes the focus back, the key that left it is still down.
void TDialog::LeaveComboBox(HWND hWndCtl) {
    if (lValidating || !IsComboBox(hWndCtl) || IsComboBox(GetFocus())) return;
    if (IsKeyDown(VK_TAB) && IsKeyDown(VK_SHIFT)) {
        GoPrevCtrl(hWndCtl);
    } else if (IsKeyDown(VK_TAB)) {
        GoNextCtrl(hWndCtl);
    }
    if (IsKeyDown(VK_RETURN)) GoNextCtrl(hWndCtl);
}

Reply TDialog::SysCommand(WPARAM nType, LPARAM nLParam) {
    if (SystemCommand(nType) == SC_CLOSE && lModal) {
        if (GetCapture()) win::ReleaseCapture();
        return kUnhandled;
    }
    if (SystemCommand(nType) == SC_CONTEXTHELP) {
        lHelpIcon = true;
        return kUnhandled;
    }
    return TWindow::SysCommand(nType, nLParam);
}

// The dialog manager, not the base, passes the focus on to a control.
Reply TDialog::GotFocus(HWND hWndLost) {
    lFocused = true;
    if (bGotFocus) bGotFocus(*this, hWndLost);
    return kUnhandled;
}

// Through the dialog manager, which also moves the frame of the default button. A dialog that has
// ended must not take the activation back.
void TDialog::FocusTabStop(HWND hWndStop) {
    if (!IsEnded()) SendMsg(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hWndStop), true);
}

// Claims the Tab that Initiate posts. Dialog managers differ on where it would lead.
Reply TDialog::GetDlgCode(int nKey) { return nKey == VK_TAB ? Reply(DLGC_WANTTAB) : kUnhandled; }

bool TDialog::OwnerIsFrame() const {
    return oWnd && (dynamic_cast<const TDialog*>(oWnd) || oWnd->ClassName() == "TMDICHILD" ||
                    oWnd->ClassName() == "TMDIFRAME");
}

Reply TDialog::KeyDown(int nKey, LPARAM nKeyFlags) {
    if (nKey == VK_ESCAPE && IsPage()) return oWnd->KeyDown(nKey, nKeyFlags);
    if (nKey == VK_ESCAPE && (!oWnd || OwnerIsFrame())) {
        if (SETDIALOGESC()) End();
        return kUnhandled;
    }
    if (nKey == VK_TAB) {
        if (!IsChild(hWnd, GetFocus())) GoNextCtrl(nullptr);
        return 0;
    }
    return TWindow::KeyDown(nKey, nKeyFlags);
}

Reply TDialog::KeyChar(int nKey, LPARAM nKeyFlags) {
    if (nKey != VK_ESCAPE) return TWindow::KeyChar(nKey, nKeyFlags);
    if (OwnerIsFrame() && SETDIALOGESC()) End();
    return kUnhandled;
}

HWND TDialog::GetHotPos(int nChar, HWND hExclude) const {
    bool found = false;
    for (const HWND child : Children(hWnd)) {
        found = found || (child != hExclude && IsWindowEnabled(child) && HasMnemonic(child, nChar));
        if (found && WindowClassName(child) != "STATIC") return child;
    }
    return nullptr;
}

Reply TDialog::MouseMove(int nRow, int nCol, int nKeyFlags) {
    if (!lHelpIcon.value_or(true)) {
        SetCursor(oCursor ? oCursor->hCursor() : LoadCursorA(nullptr, IDC_ARROW));
    }
    return TWindow::MouseMove(nRow, nCol, nKeyFlags);
}

Reply TDialog::Help(const HELPINFO* pHelpInfo) {
    lHelpIcon = false;
    if (lHelpBusy) return kUnhandled;
    const ScopedValue busy(lHelpBusy, true);

    TWindow* item = pHelpInfo ? WindowOf(static_cast<HWND>(pHelpInfo->hItemHandle)) : nullptr;
    (item && item->oWnd == this && item->nHelpId != 0 ? item : this)->HelpTopic();
    return true;
}

Reply TDialog::NCActivate(bool lIsActive) {
    if (bNcActivate) bNcActivate(lIsActive, *this);
    return kUnhandled;
}

}  // namespace ze
