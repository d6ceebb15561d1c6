// Scopes for device contexts, and plain drawing on them.
#pragma once

#include <vector>

#include "runtime/scope.h"
#include "win32/handle.h"

namespace ze {

constexpr int Width(const RECT& rect) { return rect.right - rect.left; }
constexpr int Height(const RECT& rect) { return rect.bottom - rect.top; }

// Selects a font, pen, brush or bitmap until the end of the scope. Null selects nothing.
class [[nodiscard]] Selected : Pinned {
public:
    Selected(HDC hDC, HGDIOBJ object)
        : dc_(hDC), previous_(object ? SelectObject(hDC, object) : nullptr) {}
    ~Selected() {
        if (previous_) SelectObject(dc_, previous_);
    }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// The device context of a window's client area, or of the screen.
class [[nodiscard]] ClientDc : Pinned {
public:
    explicit ClientDc(HWND hWnd = nullptr) : window_(hWnd), dc_(GetDC(hWnd)) {}
    ~ClientDc() { ReleaseDC(window_, dc_); }

    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// A memory device context that draws on, or from, a bitmap.
class [[nodiscard]] BitmapDc : Pinned {
public:
    explicit BitmapDc(HBITMAP hBitmap)
        : dc_(CreateCompatibleDC(nullptr)), bitmap_(dc_.get(), hBitmap) {}

    HDC get() const { return dc_.get(); }

private:
    UniqueDc dc_;
    Selected bitmap_;
};

struct GradientBand {
    double nFraction;  // of the whole height
    COLORREF nClrTop;
    COLORREF nClrBottom;
};
using GradientBands = std::vector<GradientBand>;

// The bands lie one below the other, and the last reaches the bottom. Both edges are included.
void GRADIENTFILL(HDC hDC, int nTop, int nLeft, int nBottom, int nRight,
                  const GradientBands& aGrad);

}  // namespace ze
