// The three ways in which a window comes by its `hDC`. Each lasts to the end of its scope.
#pragma once

#include <optional>

#include "kit/drawing.h"
#include "kit/window.h"

namespace ze {

// BeginPaint and EndPaint.
class [[nodiscard]] PaintScope : Pinned {
public:
    explicit PaintScope(TWindow& window)
        : window_(window.hWnd), current_(window.hDC, BeginPaint(window_, &paint_)) {}
    ~PaintScope() { EndPaint(window_, &paint_); }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    ScopedValue<HDC> current_;
};

// For drawing at any time. A window that is being painted keeps the context that it has.
class [[nodiscard]] DcScope : Pinned {
public:
    explicit DcScope(TWindow& window)
        : current_(window.hDC, window.hDC ? window.hDC : own_.emplace(window.hWnd).get()) {}

private:
    std::optional<ClientDc> own_;
    ScopedValue<HDC> current_;
};

// Inside one of the other two: draws into memory, and shows the result at the end.
class [[nodiscard]] OffScreenScope : Pinned {
public:
    explicit OffScreenScope(TWindow& window)
        : target_(window.hDC),
          area_(window.GetCliRect()),
          bitmap_(CreateCompatibleBitmap(target_, area_.right, area_.bottom)),
          memory_(bitmap_.get()),
          current_(window.hDC, memory_.get()) {}
    ~OffScreenScope() {
        BitBlt(target_, 0, 0, area_.right, area_.bottom, memory_.get(), 0, 0, SRCCOPY);
    }

private:
    HDC target_;
    RECT area_;
    UniqueBitmap bitmap_;
    BitmapDc memory_;
    ScopedValue<HDC> current_;
};

}  // namespace ze
