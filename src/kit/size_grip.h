// The size grip in the bottom right corner of a status bar.
#pragma once

#include "win32/windows.h"

namespace ze {

inline constexpr int kGripWidth = 13;  // without visual themes

bool ThemesAreOn();

// Draws nothing while the bar's parent is maximised.
void MSGPAINT3L(HWND hWndBar, HDC hDC);

}  // namespace ze
