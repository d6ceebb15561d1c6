// What a window shows.
#pragma once

#include <string>
#include <vector>

#include "win32/windows.h"

namespace ze {

// A copy of the client area as it is now, without painting it anew.
class Pixels {
public:
    explicit Pixels(HWND hWnd);

    int width() const { return width_; }
    int height() const { return static_cast<int>(colors_.size()) / width_; }
    COLORREF at(int x, int y) const { return colors_.at(y * width_ + x); }
    int Count(COLORREF color) const;
    bool operator==(const Pixels&) const = default;

private:
    int width_;
    std::vector<COLORREF> colors_;
};

// The texts of the visible controls that do not show whole: each as its control draws it, in its
// own font and wrapped at its width, must fit its client area, which lies inside the window's.
std::vector<std::string> CutTexts(HWND hWnd);

// When the environment variable SCREENSHOTS names a folder, saves the window there as name.png,
// with its frame and whatever lies over it.
void Screenshot(HWND hWnd, const std::string& name);

}  // namespace ze
