#include "browse/lines.h"

#include <algorithm>

#include "kit/drawing.h"
#include "kit/window_handles.h"

namespace ze {
namespace {

constexpr int kScrollBarAllowance = 18;

RECT DataArea(HWND hWnd, int lineHeight, bool lHeader) {
    RECT area{};
    GetClientRect(hWnd, &area);
    area.top = HeaderHeight(lineHeight, lHeader);
    area.bottom = area.top + std::max(0, Height(area)) / lineHeight * lineHeight;
    return area;
}

}  // namespace

int LineHeight(HWND hWnd, HFONT hFont) {
    const ClientDc dc(hWnd);
    const Selected font(dc.get(), hFont);
    return GETTEXTHEIGHT(dc.get()) + 1;
}

int NWROWS(HWND hWnd, HFONT hFont, bool lHeader) {
    const int lineHeight = LineHeight(hWnd, hFont);
    return Height(DataArea(hWnd, lineHeight, lHeader)) / lineHeight;
}

int NWROW(HWND hWnd, int nY, HFONT hFont) { return nY / LineHeight(hWnd, hFont); }

void WBRWSCROLL(HWND hWnd, int nRows, HFONT hFont, bool lHeader) {
    const int lineHeight = LineHeight(hWnd, hFont);
    const RECT area = DataArea(hWnd, lineHeight, lHeader);
    const int shift = -nRows * lineHeight;
    if (std::abs(shift) >= Height(area)) return;
    RECT spoiled{};
    ScrollDC(ClientDc(hWnd).get(), 0, shift, &area, &area, nullptr, &spoiled);

    // Pixels that were out of sight, or still waiting for their paint, cannot be moved.
    if (Height(spoiled) > std::abs(shift) || GetUpdateRect(hWnd, nullptr, false)) {
        InvalidateRect(hWnd, &area, false);
    }
}

RECT ABRWPOSRECT(HWND hWnd, int nLine, const std::vector<int>& aColSizes, int nColPos, int nColAct,
                 HFONT hFont) {
    const RECT window = GETWNDRECT(hWnd);
    const int lineHeight = LineHeight(hWnd, hFont);
    const int top = window.top + nLine * lineHeight;
    const int total = static_cast<int>(aColSizes.size());

    RECT cell{window.left, top, window.left, top + lineHeight};
    for (int column = nColPos; column <= std::min(nColAct, total); ++column) {
        cell.left = cell.right;
        cell.right += aColSizes[column - 1];
        if (column == total || cell.right >= window.right) {
            cell.right = window.right - kScrollBarAllowance;
            break;
        }
    }
    return cell;
}

}  // namespace ze
