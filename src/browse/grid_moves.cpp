// Moves by row and by column. Each redraws as little as it can.
#include "browse/grid.h"

#include <algorithm>

#include "browse/lines.h"

namespace ze {

// Moves the selection, the source and the scroll bars together, by line, page, column or thumb.
// The moves that keys and scroll bars start run inside Navigate. A step within the page redraws
// through SelectLine, a step past its edge scrolls the lines, and longer moves call DrawBrowse.
// `nRowPos` must keep matching the row that the source stands on, since drawing counts back from
// it.
void TWBrowse::GoTop() {
    Navigate(0, [this] {
        if (RowTotal() <= 0 || Skip(-1) == 0) return false;
        oVScroll->SetPos(1);
        bGoTop();
        nRowPos = 1;
        DrawBrowse();
        return true;
    });
}

void TWBrowse::GoBottom() {
    Navigate(0, [this] {
        // Skip doubles as the test for the last row. The step it takes needs no undoing, since
        // bGoBottom then goes to the end.
        if (RowTotal() <= 0 || Skip(1) == 0) return false;
        oVScroll->SetPos(RowTotal());
        bGoBottom();
        FillPage();
        DrawBrowse();
        return true;
    });
}

void TWBrowse::StepRow(int direction) {
    Navigate(direction, [this, direction] {
        if (RowTotal() <= 0) return false;
        const int row = CurrentRow() + direction;
        if (row < 1 || row > RowTotal()) return false;
        const int line = nRowPos + direction;
        if (line >= 1 && line <= PageLines()) return SelectLine(line);

        oVScroll->SetPos(row);
        Unselect();
        Skip(direction);
        if (!hBkgBmp) {
            direction > 0 ? ScrollUp() : ScrollDown();
            // The selection will cover one cell only of what the scroll has left behind.
            if (lCellStyle) DrawLine();
        }
        Reselect();
        return true;
    });
}

bool TWBrowse::SelectLine(int line) {
    oVScroll->SetPos(CurrentRow() + line - nRowPos);
    Unselect();
    Skip(line - nRowPos);
    nRowPos = line;
    Reselect();
    return true;
}

void TWBrowse::TurnPage(int direction) {
    Navigate(0, [this, direction] {
        if (RowTotal() <= 0) return false;
        const int page = direction * PageLines();
        const int moved = Skip(page);
        if (moved == 0) return false;
        if (direction > 0) {
            oVScroll->SetPos(CurrentRow() + moved);
            FillPage();
        } else {
            // A skip cut short on the way up has reached the first row, hence 1.
            oVScroll->SetPos(moved == page ? CurrentRow() + moved : 1);
            nRowPos = std::min(nRowPos, CurrentRow());
        }
        DrawBrowse();
        return true;
    });
}

void TWBrowse::TrackThumb(int row) {
    Navigate(0, [this, row] {
        if (RowTotal() <= 0 || row < 1) return false;
        const int target = std::min(row, RowTotal());
        MoveSourceTo(target);
        oVScroll->SetPos(target);
        FillPage();
        DrawBrowse();
        return true;
    });
}

// Moves the selection to the nearest line that leaves no line empty while a row could fill it.
void TWBrowse::FillPage() {
    const int filled = std::min(PageLines(), RowTotal());
    const int rowsBelow = RowTotal() - CurrentRow();
    // With 10 lines, 25 rows and row 23 current, 2 rows lie below, so the line is at least 8. It
    // also never exceeds the row number, which would leave lines above without rows.
    nRowPos = std::max({1, std::min({nRowPos, CurrentRow(), filled}), filled - rowsBelow});
}

void TWBrowse::GoLeft() {
    Navigate(0, [this] {
        if (CurrentColumn() > 1) StepColumn(-1);
        return false;
    });
}

void TWBrowse::GoRight() {
    Navigate(0, [this] {
        const int next = CurrentColumn() + 1;
        // A last column that has no width is not entered.
        if (next < ColumnTotal() || (next == ColumnTotal() && aColSizes.back() > 0)) StepColumn(1);
        return false;
    });
}

void TWBrowse::StepColumn(int direction) {
    if (!oHScroll || (!lHScroll && !lCellStyle)) return;
    const int column = CurrentColumn() + direction;
    if (!lCellStyle) return TrackColumn(column);

    if (IsColVisible(column)) {
        SelectColumn(column);
    } else {
        nColAct = column;
        RevealActiveColumn();
    }
    Tell(bColChange);
}

void TWBrowse::SelectColumn(int column) {
    Unselect();
    nColAct = column;
    SyncColumnBar();
    Reselect();
}

void TWBrowse::TrackColumn(int column) {
    if (lCellStyle) {
        nColAct = column;
        // With 2 frozen columns, a hidden column 7 gives position 5.
        if (!IsColVisible(column)) nColPos = column - nFreeze;
    } else {
        nColPos = column;
    }
    SyncColumnBar();
    DrawBrowse();
    Tell(bColChange);
}

void TWBrowse::RevealActiveColumn() {
    nColPos = Layout().PositionShowing(nColAct);
    SyncColumnBar();
    DrawBrowse();
}

// Over a background bitmap no line can be drawn by itself.
void TWBrowse::Unselect() {
    if (!hBkgBmp) DrawLine();
}

void TWBrowse::Reselect() { hBkgBmp ? DrawBrowse() : DrawSelect(); }

void TWBrowse::Tell(const Action& bAction) {
    if (bAction) bAction(*this);
}

// What the lines showed moves with their pixels; an uncovered line shows nothing until it is drawn.
void TWBrowse::ScrollLines(int lines) {
    WBRWSCROLL(hWnd, lines, oFont->hFont(), HasHeader());
    // Scrolling by 1 turns 11, 12, 13 into 12, 13, 0. The cap makes a scroll longer than the list
    // clear all of it, and PointAt takes 0 as a line that cannot be selected.
    const auto count = std::min<ptrdiff_t>(std::abs(lines), std::ssize(shown_));
    if (lines > 0) {
        std::fill(std::shift_left(shown_.begin(), shown_.end(), count), shown_.end(), 0);
    } else {
        std::fill(shown_.begin(), std::shift_right(shown_.begin(), shown_.end(), count), 0);
    }
}

}  // namespace ze
