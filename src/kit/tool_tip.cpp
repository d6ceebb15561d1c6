/*
 * Shows a tip over a window, creating the tooltip control at the first Show and keeping it for
 * later ones. The tool is added just once, together with the control, so one ToolTip serves one
 * window.
 */
#include "kit/tool_tip.h"

#include <commctrl.h>

#include "kit/win_calls.h"

namespace ze {

void ToolTip::Show(HWND hWnd, const std::string& text) {
    // Compares the former text with the new one; text_ must be replaced before `tool` takes its
    // pointer.
    const bool changed = std::exchange(text_, text) != text;
    // Common controls before version 6 refuse the full size of the structure, but accept the V2
    // size.
    TTTOOLINFOA tool{.cbSize = static_cast<UINT>(TTTOOLINFOA_V2_SIZE),
                     .uFlags = TTF_IDISHWND,
                     .hwnd = hWnd,
                     .uId = reinterpret_cast<UINT_PTR>(hWnd),
                     .lpszText = text_.data()};
    if (!tip_) {
        // Without an owner, so that only this object ever destroys it.
        tip_.reset(win::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0,
                                        nullptr, nullptr, nullptr, nullptr));
        win::SendMessageA(tip_.get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    } else if (changed) {
        win::SendMessageA(tip_.get(), TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
    }

    // Without TTF_SUBCLASS the tip learns of the mouse only from relayed messages, so one is made
    // up from the cursor's present position, in client coordinates as WM_MOUSEMOVE has them.
    MSG move{.hwnd = hWnd, .message = WM_MOUSEMOVE, .time = GetTickCount()};
    GetCursorPos(&move.pt);
    POINT at = move.pt;
    ScreenToClient(hWnd, &at);
    move.lParam = MAKELPARAM(at.x, at.y);
    win::SendMessageA(tip_.get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
}

void ToolTip::Hide() const {
    if (tip_) win::SendMessageA(tip_.get(), TTM_POP, 0, 0);
}

}  // namespace ze
