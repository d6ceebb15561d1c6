#include "kit/drawing.h"

namespace ze {
namespace {

TRIVERTEX Corner(int x, int y, COLORREF color) {
    const auto widen = [](BYTE channel) { return static_cast<COLOR16>(channel << 8); };
    return {x, y, widen(GetRValue(color)), widen(GetGValue(color)), widen(GetBValue(color)), 0};
}

}  // namespace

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
