// The screen lines of a grid's window. Each is one pixel higher than the font's text, and the
// header takes one pixel more than that.
#pragma once

#include <vector>

#include "win32/windows.h"

namespace ze {

int LineHeight(HWND hWnd, HFONT hFont);

constexpr int HeaderHeight(int lineHeight, bool lHeader) { return lHeader ? lineHeight + 1 : 0; }

// The whole data lines that fit in the client area.
int NWROWS(HWND hWnd, HFONT hFont, bool lHeader);

// The line under a client position, from 0 and with the header counted.
int NWROW(HWND hWnd, int nY, HFONT hFont);

// Moves the pixels of the data lines up by whole lines, or down for a negative number. The caller
// draws the lines that this uncovers.
void WBRWSCROLL(HWND hWnd, int nRows, HFONT hFont, bool lHeader);

// The screen rectangle of the cell in column `nColAct`, when `nColPos` is the first one shown.
// `nLine` counts as in NWROW. The last column takes all that is left beside the scroll bar.
RECT ABRWPOSRECT(HWND hWnd, int nLine, const std::vector<int>& aColSizes, int nColPos, int nColAct,
                 HFONT hFont);

}  // namespace ze
