// Odd jobs on whole windows: a menu's height, a background picture, typing by program.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "win32/handle.h"

namespace ze {

class TMenu;
class TWindow;

// An estimate in pixels, for placing a pop-up menu before it is shown.
int GETMENUHEIGHT(const TMenu& oMenu);

// Stretches the picture over the client area between the button bar and the status bar.
void PAINTBGBMP(const TWindow& oWnd, HDC hDC, HBITMAP hBitmap);

// Reads a ".bmp" file. The palette is always null: no bitmap here needs one.
std::pair<UniqueBitmap, HPALETTE> WNDREADPALBMPEX(const std::string& cBmpFile);

// Types into the window, or with null into the active one. The blank and the control characters
// are sent as the keys with those codes, so "\r" is Enter. Each is handled before the next.
void POSTSTRING(HWND hWnd, std::string_view cText);

}  // namespace ze
