/*
 * Works out which part of which page is visible, in two units: pixels of the window and units of
 * the recording printer. Layout must run first, because it sets the view sizes from which panning,
 * PointAt and CenterOn calculate. CheckKey then changes the page number or the origins within
 * their limits, and tells the caller whether to redraw.
 */
#include "printing/preview_state.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace ze {
namespace {

constexpr double kPanStep = 100;
constexpr double kLandscapeZoom = 1.4;

RECT Truncated(double left, double top, double width, double height) {
    const POINT corner{static_cast<LONG>(left), static_cast<LONG>(top)};
    return {corner.x, corner.y, corner.x + static_cast<LONG>(width),
            corner.y + static_cast<LONG>(height)};
}

// Not std::clamp: `last` may be negative, and then it wins.
double Within(double origin, double last) { return std::min(std::max(origin, 0.0), last); }

}  // namespace

RECT PreviewState::Layout(SIZE area) {
    // At least one pixel each way, because LayoutWhole divides by the height.
    area = {std::max(area.cx, 1L), std::max(area.cy, 1L)};
    // Kept from the first call on, so a window made wider later shows more of the zoomed page
    // instead of enlarging it.
    if (!nMaxWidth) nMaxWidth = area.cx;
    return lZoom ? LayoutZoomed(area) : LayoutWhole(area);
}

RECT PreviewState::LayoutWhole(SIZE area) {
    const double ratio = static_cast<double>(page.cx) / page.cy;
    view.nWidth = page.cx;
    view.nHeight = page.cy;
    // A page of 2000 by 3000 in an area of 1000 by 600 is limited by the height: it becomes 400
    // wide and starts at 300. In 400 by 900 the width limits it: 600 high, from 150.
    if (static_cast<double>(area.cx) / area.cy >= ratio) {
        view.nPixelWidth = area.cy * ratio;
        view.nPixelHeight = area.cy;
        return Truncated((area.cx - view.nPixelWidth) / 2, 0, view.nPixelWidth, area.cy);
    }
    const double height = area.cx / ratio;
    view.nPixelWidth = area.cx;
    view.nPixelHeight = std::round(height);
    return Truncated(0, (area.cy - height) / 2, area.cx, height);
}

RECT PreviewState::LayoutZoomed(SIZE area) {
    const auto inPageUnits = [this](double pixels) {
        // Both directions use the page's width, which keeps the proportions. With 3000 units over
        // 1000 pixels, 600 pixels show 1800 units; a landscape page shows 1.4 times fewer, and so
        // appears larger.
        return std::round(pixels * page.cx / *nMaxWidth) / (page.cx > page.cy ? kLandscapeZoom : 1);
    };
    view.nWidth = inPageUnits(area.cx);
    view.nHeight = inPageUnits(area.cy);
    view.nPixelWidth = area.cx;
    view.nPixelHeight = area.cy;
    view.nXOrig = std::min(view.nXOrig, LastXOrig());
    view.nYOrig = std::min(view.nYOrig, LastYOrig());
    return {0, 0, area.cx, area.cy};
}

bool PreviewState::CheckKey(int nKey) {
    const auto position = [this] { return std::tuple(nPage, view.nXOrig, view.nYOrig); };
    const auto before = position();
    if (nKey == VK_PRIOR) {
        TurnTo(nPage - 1);
    } else if (nKey == VK_NEXT) {
        TurnTo(nPage + 1);
    } else if (lZoom) {
        Pan(nKey);
    } else if (nKey == VK_HOME) {
        TurnTo(1);
    } else if (nKey == VK_END) {
        TurnTo(nPages);
    } else if (nKey == kRecheck) {
        TurnTo(nPage);
    }
    // At the last page VK_NEXT changes nothing and gives false. A recheck gives true regardless,
    // since its caller has already changed the state.
    return nKey == kRecheck || position() != before;
}

void PreviewState::TurnTo(int nNewPage) { nPage = std::clamp(nNewPage, 1, nPages); }

void PreviewState::Pan(int nKey) {
    double& x = view.nXOrig;
    double& y = view.nYOrig;
    switch (nKey) {
        case VK_HOME: y = 0; break;
        case VK_END: y = LastYOrig(); break;
        case VK_UP: y = std::max(y - kPanStep, 0.0); break;
        case VK_DOWN: y = std::min(y + kPanStep, LastYOrig()); break;
        case VK_LEFT: x = std::max(x - kPanStep, 0.0); break;
        case VK_RIGHT: x = std::min(x + kPanStep, LastXOrig()); break;
        case kRecheck:
            x = Within(x, LastXOrig());
            y = Within(y, LastYOrig());
            break;
    }
}

PagePoint PreviewState::PointAt(int nRow, int nCol) const {
    return {.nRow = view.nYOrig + nRow * view.nHeight / view.nPixelHeight,
            .nCol = view.nXOrig + nCol * view.nWidth / view.nPixelWidth};
}

void PreviewState::CenterOn(PagePoint point) {
    // May leave the page: a point at 500 in a view 3000 wide gives -1000. The caller rechecks
    // afterwards.
    view.nXOrig = point.nCol - view.nWidth / 2;
    view.nYOrig = point.nRow - view.nHeight / 2;
}

}  // namespace ze
