/*
 * Draws the grip of a status bar with the visual theme, or pixel by pixel in system colours when
 * no theme data opens for the bar.
 */
#include "kit/size_grip.h"

#include <uxtheme.h>
#include <vssym32.h>

#include "kit/drawing.h"

namespace ze {
namespace {

constexpr int kThemedGripWidth = 20;

struct ThemeCloser {
    void operator()(HTHEME theme) const { CloseThemeData(theme); }
};

// Three ridges across the corner, each a highlight above two lines of shadow.
void DrawPlainGrip(HDC hDC, const RECT& area) {
    FillSolid(hDC, {area.right - kGripWidth, area.top, area.right, area.bottom},
              GetSysColor(COLOR_BTNFACE));
    // Each reach is a diagonal of that many pixels, from the bottom row up to the right edge.
    // Reaches 1, 5 and 9 stay in the background colour as gaps; 2 and 3 are shadow and 4 is
    // highlight, and so on up to 12.
    for (int reach = 1; reach < kGripWidth; ++reach) {
        if (reach % 4 == 1) continue;
        const COLORREF color = GetSysColor(reach % 4 == 0 ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
        for (int step = 0; step < reach; ++step) {
            SetPixelV(hDC, area.right - reach + step, area.bottom - 1 - step, color);
        }
    }
}

}  // namespace

bool ThemesAreOn() { return IsAppThemed(); }

void MSGPAINT3L(HWND hWndBar, HDC hDC) {
    if (IsZoomed(GetParent(hWndBar))) return;
    RECT area{};
    GetClientRect(hWndBar, &area);
    const Unique<HTHEME, ThemeCloser> theme(OpenThemeData(hWndBar, VSCLASS_STATUS));
    if (!theme) return DrawPlainGrip(hDC, area);
    // Only the left edge moves, so the theme gets the full height of the bar.
    area.left = area.right - kThemedGripWidth;
    DrawThemeBackground(theme.get(), hDC, SP_GRIPPER, 0, &area, nullptr);
}

}  // namespace ze
