#include "kit/drawing.h"

namespace ze {
namespace {

TRIVERTEX Corner(int x, int y, COLORREF color) {
    const auto widen = [](BYTE channel) { return static_cast<COLOR16>(channel << 8); };
    return {x, y, widen(GetRValue(color)), widen(GetGValue(color)), widen(GetBValue(color)), 0};
}

}  // namespace

void FillSolid(HDC hDC, const RECT& area, COLORREF color) {
    FillRect(hDC, &area, UniqueBrush(CreateSolidBrush(color)).get());
}

void WNDRAISED(HWND hWnd, HDC hDC) {
    RECT frame{};
    GetClientRect(hWnd, &frame);
    --frame.right;
    --frame.bottom;
    DrawEdge(hDC, &frame, BDR_RAISEDINNER, BF_RECT);
}

void DrawLabel(HDC hDC, std::string_view text, RECT area, UINT nAlignment) {
    SetBkMode(hDC, TRANSPARENT);
    DrawTextA(hDC, text.data(), static_cast<int>(text.size()), &area,
              nAlignment | DT_SINGLELINE | DT_NOPREFIX);
}

int GETTEXTHEIGHT(HDC hDC) {
    TEXTMETRICA metrics{};
    GetTextMetricsA(hDC, &metrics);
    return metrics.tmHeight;
}

void GRADIENTFILL(HDC hDC, int nTop, int nLeft, int nBottom, int nRight,
                  const GradientBands& aGrad) {
    const int height = nBottom - nTop + 1;
    int top = nTop;
    for (const GradientBand& band : aGrad) {
        const bool isLast = &band == &aGrad.back();
        const int bottom = isLast ? nBottom + 1 : top + static_cast<int>(height * band.nFraction);
        TRIVERTEX corners[] = {Corner(nLeft, top, band.nClrTop),
                               Corner(nRight + 1, bottom, band.nClrBottom)};
        GRADIENT_RECT mesh{0, 1};
        GdiGradientFill(hDC, corners, 2, &mesh, 1, GRADIENT_FILL_RECT_V);
        top = bottom;
    }
}

}  // namespace ze
