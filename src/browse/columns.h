// Where the columns of a grid lie. Columns count from 1, and positions are client pixels.
#pragma once

#include <vector>

namespace ze {

struct ShownColumn {
    int number;
    int left;
    int right;  // included

    bool operator==(const ShownColumn&) const = default;
};

// The frozen columns come first. The next `nColPos` - 1 are scrolled out of view, and the others
// follow until one of them reaches the usable width.
class Columns {
public:
    Columns(std::vector<int> aColSizes, int nFreeze, int nColPos, int usableWidth);

    std::vector<ShownColumn> Shown() const;

    // The column under a position, or 0.
    int ColumnAt(int x) const;

    // Whether the whole column is in view. A frozen one always is.
    bool IsVisible(int column) const;

    // The nearest `nColPos` that shows the column, or at least its beginning.
    int PositionShowing(int column) const;

    // What each column takes up at present: nothing, if it is scrolled out of view.
    std::vector<int> WidthsInView() const { return WidthsAt(position_); }

private:
    std::vector<int> WidthsAt(int position) const;
    bool Fits(int column, int position) const;

    std::vector<int> widths_;
    int frozen_;
    int position_;
    int usableWidth_;
};

// Gives a last width of 0 the room that the other columns leave.
void FillLastColumn(std::vector<int>& aColSizes, int usableWidth);

}  // namespace ze
