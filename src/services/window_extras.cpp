#include "services/window_extras.h"

#include "controls/image_files.h"
#include "kit/control.h"
#include "kit/menu.h"
#include "kit/pump.h"

namespace ze {

int GETMENUHEIGHT(const TMenu& oMenu) {
    constexpr int kFrame = 6, kItem = 20, kSeparator = 3;
    int height = kFrame;
    for (const TMenuItem& item : oMenu.aItems) height += item.cPrompt.empty() ? kSeparator : kItem;
    return height;
}

void PAINTBGBMP(const TWindow& oWnd, HDC hDC, HBITMAP hBitmap) {
    RECT area = oWnd.GetCliRect();
    if (oWnd.oBar) area.top = oWnd.oBar->nHeight() - 1;
    if (oWnd.oMsgBar) area.bottom -= oWnd.oMsgBar->nHeight();
    if (!hBitmap || IsRectEmpty(&area)) return;
    PAINTIMG(hDC, hBitmap, area.top, 0, Width(area), Height(area));
}

std::pair<UniqueBitmap, HPALETTE> WNDREADPALBMPEX(const std::string& cBmpFile) {
    return {READBITMAP(cBmpFile), nullptr};
}

void POSTSTRING(HWND hWnd, std::string_view cText) {
    if (!hWnd) hWnd = GetActiveWindow();
    for (const unsigned char code : cText) {
        PostMessageA(hWnd, code > ' ' ? WM_CHAR : WM_KEYDOWN, code, 0);
        SYSREFRESH();
    }
}

}  // namespace ze
