// A colour of the grid: a fixed one, or one that a function chooses while the grid is drawn.
#pragma once

#include <concepts>
#include <functional>
#include <optional>

#include "win32/windows.h"

namespace ze {

class GridColor {
public:
    GridColor(COLORREF color) : fixed_(color) {}

    // A function may answer nothing, and so leave the choice to the grid.
    template <std::invocable<> Choose>
    GridColor(Choose choose) : choose_([choose](int, int) mutable { return choose(); }) {}
    template <std::invocable<int, int> Choose>
    GridColor(Choose choose) : choose_(std::move(choose)) {}

    bool IsFixed() const { return fixed_.has_value(); }

    // The column and the screen line are 0 where the colour is not asked cell by cell.
    std::optional<COLORREF> operator()(int nCol = 0, int nLine = 0) const {
        return fixed_ ? fixed_ : choose_(nCol, nLine);
    }

private:
    std::optional<COLORREF> fixed_;
    std::function<std::optional<COLORREF>(int nCol, int nLine)> choose_;
};

}  // namespace ze
