#include "kit/tray_icon.h"

#include <shellapi.h>

#include "kit/kit_errors.h"
#include "kit/win_calls.h"

namespace ze {

std::shared_ptr<TTrayIcon> TTrayIcon::New(std::shared_ptr<TIcon> oIcon, const std::string& cTip) {
    auto tray = std::make_shared<TTrayIcon>();
    tray->oIcon = std::move(oIcon);
    tray->cToolTip = cTip;
    tray->Register();
    tray->hWnd =
        win::CreateWindowExA(WS_EX_TOOLWINDOW, tray->ClassName().c_str(), "", WS_POPUP, 0, 0, 0, 0,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!tray->hWnd) FailToCreate(*tray);
    tray->Link();
    tray->TellShell(NIM_ADD);
    return tray;
}

TTrayIcon::~TTrayIcon() {
    if (hWnd) TellShell(NIM_DELETE);
}

void TTrayIcon::TellShell(DWORD nRequest) const {
    NOTIFYICONDATAA icon{.cbSize = NOTIFYICONDATAA_V2_SIZE,
                         .hWnd = hWnd,
                         .uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP,
                         .uCallbackMessage = kMsgMouse,
                         .hIcon = oIcon ? oIcon->hIcon() : nullptr};
    cToolTip.copy(icon.szTip, sizeof icon.szTip - 1);
    Shell_NotifyIconA(nRequest, &icon);
}

Reply TTrayIcon::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
    // A task bar that starts anew has forgotten every icon.
    static const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    if (nMsg == taskbarCreated) TellShell(NIM_ADD);
    if (nMsg == kMsgMouse && nLParam == WM_RBUTTONUP) RightClick();
    return TWindow::HandleEvent(nMsg, nWParam, nLParam);
}

// A menu closes at a click elsewhere only if its owner is in the foreground, and opens a second
// time only if the owner has had a message since.
void TTrayIcon::RightClick() {
    if (!bRClicked) return;
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(hWnd, &at);
    win::SetForegroundWindow(hWnd);
    bRClicked(at.y, at.x, 0);
    PostMsg(WM_NULL);
}

Reply TTrayIcon::Destroy() {
    TellShell(NIM_DELETE);
    return TWindow::Destroy();
}

}  // namespace ze
