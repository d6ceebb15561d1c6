// What the preview shows, and how keys, clicks and the window's size change that. No windows here.
#pragma once

#include <optional>

#include "printing/page_picture.h"

namespace ze {

// In place of a key: only brings the page number, or the zoomed view, back within its limits.
inline constexpr int kRecheck = 0;

struct PreviewState {
    // Fits the view to an area of that many pixels, and answers the part of it that the page takes.
    RECT Layout(SIZE area);

    // False when the key changes nothing.
    bool CheckKey(int nKey);

    // The point of the page that a pixel of the view shows.
    PagePoint PointAt(int nRow, int nCol) const;
    void CenterOn(PagePoint point);

    // The origins at which the view ends with the page. Negative when the view is the larger.
    double LastXOrig() const { return page.cx - view.nWidth; }
    double LastYOrig() const { return page.cy - view.nHeight; }

    SIZE page{};  // in the units of the printer that recorded it
    int nPages = 1;
    int nPage = 1;
    bool lZoom = false;
    std::optional<int> nMaxWidth;  // of the first area; zoomed, the page's width spans these pixels
    PageView view;

private:
    RECT LayoutWhole(SIZE area);
    RECT LayoutZoomed(SIZE area);
    void TurnTo(int nNewPage);
    void Pan(int nKey);
};

}  // namespace ze
