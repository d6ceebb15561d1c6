#include "kit/tool_tip.h"

#include <commctrl.h>

namespace ze {

void ToolTip::Show(HWND hWnd, const std::string& text) {
    const bool changed = std::exchange(text_, text) != text;
    TTTOOLINFOA tool{.cbSize = static_cast<UINT>(TTTOOLINFOA_V2_SIZE),
                     .uFlags = TTF_IDISHWND,
                     .hwnd = hWnd,
                     .uId = reinterpret_cast<UINT_PTR>(hWnd),
                     .lpszText = text_.data()};
    if (!tip_) {
        // Without an owner, so that only this object ever destroys it.
        tip_.reset(CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                   WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0, nullptr,
                                   nullptr, nullptr, nullptr));
        SendMessageA(tip_.get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    } else if (changed) {
        SendMessageA(tip_.get(), TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
    }

    MSG move{.hwnd = hWnd, .message = WM_MOUSEMOVE, .time = GetTickCount()};
    GetCursorPos(&move.pt);
    POINT at = move.pt;
    ScreenToClient(hWnd, &at);
    move.lParam = MAKELPARAM(at.x, at.y);
    SendMessageA(tip_.get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
}

void ToolTip::Hide() const {
    if (tip_) SendMessageA(tip_.get(), TTM_POP, 0, 0);
}

}  // namespace ze
