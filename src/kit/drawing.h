// Scopes for device contexts, and plain drawing on them.
#pragma once

#include <string_view>
#include <vector>

#include "runtime/scope.h"
#include "win32/handle.h"

namespace ze {

inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);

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

void FillSolid(HDC hDC, const RECT& area, COLORREF color);

// A raised frame, one pixel short of the client area at the right and the bottom.
void WNDRAISED(HWND hWnd, HDC hDC);

// One line in the context's font and colour, on whatever is there. "&" is a character like any
// other.
void DrawLabel(HDC hDC, std::string_view text, RECT area, UINT nAlignment = DT_LEFT);

// Of the font that is selected.
int GETTEXTHEIGHT(HDC hDC);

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
