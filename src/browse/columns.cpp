#include "browse/columns.h"

#include <algorithm>
#include <numeric>

namespace ze {
namespace {

constexpr bool IsHidden(int width) { return width <= 1; }

}  // namespace

Columns::Columns(std::vector<int> aColSizes, int nFreeze, int nColPos, int usableWidth)
    : widths_(std::move(aColSizes)),
      frozen_(nFreeze),
      position_(nColPos),
      usableWidth_(usableWidth) {}

std::vector<int> Columns::WidthsAt(int position) const {
    std::vector<int> widths = widths_;
    for (int column = 1; int& width : widths) {
        const bool scrolledOut = column > frozen_ && column < frozen_ + position;
        // Hidden columns keep their width for the mouse and the editor, unless some are frozen.
        if (scrolledOut || (frozen_ > 0 && IsHidden(width))) width = 0;
        ++column;
    }
    return widths;
}

std::vector<ShownColumn> Columns::Shown() const {
    std::vector<ShownColumn> shown;
    int left = 1;
    for (int column = 0; const int width : WidthsInView()) {
        ++column;
        if (IsHidden(width)) continue;
        shown.push_back({column, left, left + width - 1});
        left += width;
        if (left >= usableWidth_) break;
    }
    return shown;
}

int Columns::ColumnAt(int x) const {
    if (x <= 0) return 0;
    int end = 0;
    for (int column = 1; const int width : WidthsInView()) {
        end += width;
        if (x < end - 1) return column;
        ++column;
    }
    return 0;
}

bool Columns::Fits(int column, int position) const {
    std::vector<int> widths = WidthsAt(position);
    widths.resize(column);
    return std::reduce(widths.begin(), widths.end()) <= usableWidth_;
}

bool Columns::IsVisible(int column) const {
    return column <= frozen_ || (column >= frozen_ + position_ && Fits(column, position_));
}

int Columns::PositionShowing(int column) const {
    if (column <= frozen_) return position_;
    const int farthest = column - frozen_;
    int position = std::min(position_, farthest);
    while (position < farthest && !Fits(column, position)) ++position;
    return position;
}

void FillLastColumn(std::vector<int>& aColSizes, int usableWidth) {
    if (aColSizes.empty() || aColSizes.back() != 0) return;
    aColSizes.back() = usableWidth - std::reduce(aColSizes.begin(), aColSizes.end());
}

}  // namespace ze
