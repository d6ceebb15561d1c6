// From messages to methods, and what those do unless a class knows better.
#include "kit/window.h"

#include <commctrl.h>
#include <windowsx.h>

#include "kit/control.h"
#include "kit/menu.h"
#include "kit/paint_scopes.h"
#include "runtime/key_handlers.h"

namespace ze {
namespace {

std::optional<UINT> ScrollMessage(int request) {
    switch (request) {
        case SB_LINEUP: return kMsgLineUp;
        case SB_LINEDOWN: return kMsgLineDown;
        case SB_PAGEUP: return kMsgPageUp;
        case SB_PAGEDOWN: return kMsgPageDown;
        case SB_THUMBPOSITION: return kMsgThumbPos;
        case SB_THUMBTRACK: return kMsgThumbTrack;
    }
    return {};
}

}  // namespace

Reply TWindow::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
    const int number = static_cast<int>(nWParam);
    const int row = GET_Y_LPARAM(nLParam);
    const int column = GET_X_LPARAM(nLParam);

    switch (nMsg) {
        case WM_CLOSE: return Close(number);
        case WM_COMMAND: return Command(nWParam, reinterpret_cast<HWND>(nLParam));
        case WM_SYSCOMMAND: return SysCommand(nWParam, nLParam);
        case WM_DESTROY: return Destroy();
        case WM_SIZE: return ReSize(number, LOWORD(nLParam), HIWORD(nLParam));
        case WM_PAINT: return Display();
        case WM_ERASEBKGND: return EraseBkGnd(reinterpret_cast<HDC>(nWParam));
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORSTATIC:
            return CtlColor(reinterpret_cast<HWND>(nLParam), reinterpret_cast<HDC>(nWParam));
        case WM_SETFOCUS: return GotFocus(reinterpret_cast<HWND>(nWParam));
        case WM_KILLFOCUS: return LostFocus(reinterpret_cast<HWND>(nWParam));
        case WM_GETDLGCODE: return GetDlgCode(number);
        case WM_KEYDOWN: return KeyDown(number, nLParam);
        case WM_CHAR: return KeyChar(static_cast<unsigned char>(number), nLParam);
        case WM_LBUTTONDOWN: HideToolTip(); return LButtonDown(row, column, number);
        case WM_LBUTTONUP: return LButtonUp(row, column, number);
        case WM_LBUTTONDBLCLK: return LDblClick(row, column, number);
        case WM_RBUTTONDOWN: return RButtonDown(row, column, number);
        case WM_MOUSEMOVE: return MouseMove(row, column, number);
        case WM_MOUSELEAVE: return MouseLeave();
        case WM_MOUSEWHEEL:
            return MouseWheel(GET_KEYSTATE_WPARAM(nWParam), GET_WHEEL_DELTA_WPARAM(nWParam));
        case WM_VSCROLL: return VScroll(nWParam, nLParam);
        case WM_HSCROLL: return HScroll(nWParam, nLParam);
        case WM_COMMNOTIFY: return CommNotify(number, static_cast<int>(nLParam));

        case WM_NOTIFY: {
            const auto& header = *reinterpret_cast<const NMHDR*>(nLParam);
            if (header.code == TCN_SELCHANGE) TControl::Notify(header.hwndFrom, CBN_SELCHANGE);
            return kUnhandled;
        }
        case WM_MOVE:
            if (bMoved) bMoved(row, column);
            return kUnhandled;
        case WM_SETCURSOR:
            if (!oCursor || reinterpret_cast<HWND>(nWParam) != hWnd || column != HTCLIENT) break;
            SetCursor(oCursor->hCursor());
            return true;
        case WM_GETMINMAXINFO:
            if (!nMinHeight) break;
            reinterpret_cast<MINMAXINFO*>(nLParam)->ptMinTrackSize.y = *nMinHeight;
            return 0;
        case kMsgChangeFocus:
            TControl::CheckLeftControls();
            AEvalWhen();
            return 0;
    }
    return kUnhandled;
}

Reply TWindow::Close(std::optional<int> /*nResult*/) {
    End();
    return 0;
}

Reply TWindow::Command(WPARAM nWParam, HWND hWndCtl) {
    if (hWndCtl) {
        TControl::Notify(hWndCtl, HIWORD(nWParam));
    } else if (oMenu) {
        oMenu->Command(LOWORD(nWParam));
    }
    return kUnhandled;
}

Reply TWindow::SysCommand(WPARAM nType, LPARAM /*nLParam*/) {
    if (SystemCommand(nType) != SC_CLOSE) return kUnhandled;
    End();
    return 0;
}

Reply TWindow::Destroy() {
    toolTip_ = {};
    lFocused = false;
    oCtlFocus = nullptr;
    return kUnhandled;
}

Reply TWindow::ReSize(int /*nSizeType*/, int /*nWidth*/, int /*nHeight*/) {
    if (oBar) oBar->Adjust();
    if (oMsgBar) oMsgBar->Adjust();
    if (oClient) {
        const RECT area = GetCliRect();
        const int top = oBar ? oBar->nHeight() : 0;
        const int bottom = area.bottom - (oMsgBar ? oMsgBar->nHeight() : 0);
        oClient->Move(top, 0, area.right, bottom - top);
    }
    if (bResized) bResized();
    return kUnhandled;
}

Reply TWindow::Display() {
    if (!paintsItself_) return kUnhandled;
    const PaintScope painting(*this);
    Paint();
    return 0;
}

void TWindow::Paint() {
    if (bPainted) bPainted(hDC);
}

Reply TWindow::EraseBkGnd(HDC hDC) {
    if (bEraseBkGnd) return bEraseBkGnd(hDC);
    if (!paintsItself_ || !oBrush) return kUnhandled;
    PaintBack(hDC);
    return true;
}

Reply TWindow::CtlColor(HWND hWndCtl, HDC hDC) {
    const TWindow* control = WindowOf(hWndCtl);
    if (!control || GetParent(hWndCtl) != hWnd) return kUnhandled;
    const LRESULT brush = control->SendMsg(kMsgColors, reinterpret_cast<WPARAM>(hDC));
    return brush ? Reply(brush) : kUnhandled;
}

Reply TWindow::GotFocus(HWND hWndLost) {
    lFocused = true;
    if (bGotFocus) bGotFocus(*this, hWndLost);
    if (oCtlFocus) oCtlFocus->SetFocus();
    return kUnhandled;
}

Reply TWindow::LostFocus(HWND hWndNew) {
    lFocused = false;
    if (bLostFocus) bLostFocus(*this, hWndNew);
    return kUnhandled;
}

bool TWindow::RunBoundKey(int nKey) {
    nLastKey = nKey;
    if (const KeyHandler action = SETKEY(nKey)) {
        action();
        return true;
    }
    if (nKey == VK_F1) HelpTopic();
    return nKey == VK_F1;
}

Reply TWindow::KeyDown(int nKey, LPARAM nKeyFlags) {
    if (RunBoundKey(nKey)) return 0;
    return bKeyDown ? bKeyDown(nKey, nKeyFlags) : kUnhandled;
}

Reply TWindow::KeyChar(int nKey, LPARAM nKeyFlags) {
    return bKeyChar ? bKeyChar(nKey, nKeyFlags) : kUnhandled;
}

Reply TWindow::LButtonDown(int nRow, int nCol, int nKeyFlags) {
    if (bLClicked) bLClicked(nRow, nCol, nKeyFlags);
    return kUnhandled;
}

Reply TWindow::RButtonDown(int nRow, int nCol, int nKeyFlags) {
    if (bRClicked) bRClicked(nRow, nCol, nKeyFlags);
    return kUnhandled;
}

Reply TWindow::MouseMove(int nRow, int nCol, int nKeyFlags) {
    SetMsg(cMsg);
    CheckToolTip();
    return bMMoved ? bMMoved(nRow, nCol, nKeyFlags) : kUnhandled;
}

Reply TWindow::MouseLeave() {
    HideToolTip();
    return kUnhandled;
}

Reply TWindow::MouseWheel(int nKeys, int nDelta) {
    if (!bMouseWheel) return kUnhandled;
    bMouseWheel(nKeys, nDelta);
    return 0;
}

Reply TWindow::VScroll(WPARAM nWParam, LPARAM nLParam) {
    return Scroll(SB_VERT, nWParam, reinterpret_cast<HWND>(nLParam));
}

Reply TWindow::HScroll(WPARAM nWParam, LPARAM nLParam) {
    return Scroll(SB_HORZ, nWParam, reinterpret_cast<HWND>(nLParam));
}

Reply TWindow::Scroll(int nBar, WPARAM nWParam, HWND hWndCtl) const {
    const auto ownBar = ownBars_[nBar].lock();
    TWindow* bar = hWndCtl ? WindowOf(hWndCtl) : ownBar.get();
    const auto message = ScrollMessage(LOWORD(nWParam));
    return bar && message ? bar->HandleEvent(*message, HIWORD(nWParam), 0) : kUnhandled;
}

Reply TWindow::CommNotify(int nPort, int nStatus) const {
    if (bCommNotify) bCommNotify(nPort, nStatus);
    return 0;
}

}  // namespace ze
