// Questions to, and moves of, any window, whether or not the kit has an object for it.
#pragma once

#include <string>
#include <vector>

#include "win32/windows.h"

namespace ze {

std::string WindowText(HWND hWnd);
std::string WindowClassName(HWND hWnd);  // in capitals

// In screen pixels; all zero for no window.
RECT GETWNDRECT(HWND hWnd);

// In the client pixels of the parent; for a top-level window, in screen pixels.
RECT RectInParent(HWND hWnd);

// The direct children, from the top of the z-order, which is also the tab order.
std::vector<HWND> Children(HWND hWnd);

// Prepares a child's context so that its text and the parent's pattern brush leave no seam.
void ShowParentThrough(HWND hWndChild, HDC hDC);

// Centres on the other window or, without one, on the screen; never beyond the work area.
void WNDCENTER(HWND hWnd, HWND hReference = nullptr);

}  // namespace ze
