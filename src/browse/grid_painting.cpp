// Drawing a grid. A row is drawn by the same code whether alone or with all the others, so that
// redrawing single lines leaves just what a full paint would.
#include "browse/grid.h"

#include "browse/lines.h"
#include "kit/bitmap.h"
#include "kit/paint_scopes.h"
#include "runtime/errors.h"

namespace ze {
namespace {

// Paints the titles, the data rows and the selection, as a whole or one row at a time. Paint and
// DrawBrowse lead to _DrawBrowse, which lays down the background, the titles, the plain rows and
// then the selected one on top. The methods with a leading underscore need hDC to be ready. The
// cells come from bLine for the row that the source stands on, so _DrawData walks the source over
// the page and brings it back. NoteShown meanwhile records in `shown_` what each line shows, which
// mouse clicks look up.
constexpr COLORREF kGrey = RGB(128, 128, 128);

// As everywhere in GDI, the last point is left out.
void DrawPath(HDC hDC, COLORREF color, std::initializer_list<POINT> points) {
    const Selected pen(hDC, GetStockObject(DC_PEN));
    SetDCPenColor(hDC, color);
    Polyline(hDC, points.begin(), static_cast<int>(points.size()));
}

// All four edges of the rectangle are included.
void DrawFrame(HDC hDC, const RECT& frame, COLORREF topLeft, COLORREF bottomRight) {
    const auto [left, top, right, bottom] = frame;
    DrawPath(hDC, topLeft, {{left, bottom}, {left, top}, {right, top}});
    // The first path leaves out the top right corner, and this one ends a pixel above it so as to
    // include it. The bottom left corner is drawn twice and keeps the second colour.
    DrawPath(hDC, bottomRight, {{left, bottom}, {right, bottom}, {right, top - 1}});
}

}  // namespace

// Readies the context, and holds the measures that stay the same while something is drawn.
struct TWBrowse::Pass {
    explicit Pass(const TWBrowse& grid)
        : font(grid.hDC, grid.oFont->hFont()),
          columns(grid.Layout().Shown()),
          lineHeight(LineHeight(grid.hWnd, grid.oFont->hFont())),
          dataTop(HeaderHeight(lineHeight, grid.HasHeader())) {
        SetBkMode(grid.hDC, TRANSPARENT);
    }

    // The pixel row just above the line, where the previous one has its grid line.
    int Above(int line) const { return dataTop + (line - 1) * lineHeight - 1; }

    void DrawGridLines(HDC hDC, int line) const {
        const COLORREF color = GetSysColor(COLOR_BTNSHADOW);
        const int top = Above(line) + 1;
        const int bottom = Above(line + 1);
        for (const auto& [number, left, right] : columns) {
            DrawPath(hDC, color, {{left - 2, top}, {left - 2, bottom}, {right, bottom}});
        }
        if (columns.empty()) return;
        // The last horizontal line reaches this pixel column, so the corner that this path leaves
        // out is already drawn.
        const int end = columns.back().right - 1;
        DrawPath(hDC, color, {{end, top}, {end, bottom}});
    }

    // Members are initialised in this order, and dataTop is worked out from lineHeight. The grid's
    // font stays selected for as long as the pass lives.
    const Selected font;
    const std::vector<ShownColumn> columns;
    const int lineHeight;
    const int dataTop;
};

Reply TWBrowse::Display() {
    FillLastColumn(aColSizes, UsableWidth());
    if (!oVScroll) return TControl::Display();
    Reply reply;
    Navigate(0, [this, &reply] {
        SyncColumnBar();
        reply = TControl::Display();
        return false;
    });
    return reply;
}

void TWBrowse::Paint() {
    const OffScreenScope buffer(*this);
    _DrawBrowse();
}

void TWBrowse::DrawBrowse() {
    // Without a window nothing is drawn, but a move that ends here has still set its position.
    if (!hWnd) return;
    const DcScope dc(*this);
    Paint();
}

void TWBrowse::DrawHeader() {
    if (!hWnd || !HasHeader()) return;
    const DcScope dc(*this);
    _DrawHeader();
}

void TWBrowse::DrawCurrentRow(bool lSelected) {
    if (!hWnd) return;
    const DcScope dc(*this);
    _DrawLine(lSelected);
}

void TWBrowse::_DrawBrowse() {
    if (oBrush) {
        PaintBack(hDC);
    } else {
        CallOldProc(WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC), 0);
    }
    if (HasHeader()) _DrawHeader();
    if (hBkgBmp) DrawBackground(Pass(*this));
    _DrawData();
    // This relies on _DrawData having put the source back on the current row, which it has drawn
    // plain like the others.
    _DrawLine(true);
}

void TWBrowse::DrawBackground(const Pass& pass) const {
    const int bar = lHScroll ? GetSystemMetrics(SM_CYHSCROLL) : 0;
    PALBMPDRAW(hDC, pass.dataTop, 0, hBkgBmp, UsableWidth(), nHeight() - pass.dataTop - bar - 4);
}

void TWBrowse::_DrawHeader() {
    const Pass pass(*this);
    const int height = pass.lineHeight;
    GRADIENTFILL(hDC, 0, 0, height - 1, nWidth(),
                 {{1.0 / 3, RGB(219, 230, 244), RGB(207, 221, 239)},
                  {2.0 / 3, RGB(201, 217, 237), RGB(231, 242, 255)}});
    SetTextColor(hDC, nClrForeHead().value_or(GetSysColor(COLOR_BTNTEXT)));

    for (const ShownColumn& column : pass.columns) {
        const auto [number, left, right] = column;
        DrawFrame(hDC, {left - 2, -1, right - 1, height}, kBlack, kBlack);
        DrawFrame(hDC, {left - 1, 0, right - 2, height - 1}, GetSysColor(COLOR_BTNHIGHLIGHT),
                  GetSysColor(COLOR_BTNSHADOW));
        if (number <= std::ssize(aHeaders)) {
            // Declared before the selection, so that the font is deselected before this owner lets
            // go of it.
            const auto font = FontOf(number);
            const Selected selected(hDC, font->hFont());
            DrawTitle(hDC, aHeaders[number - 1], {column, 0, height}, JustifyOf(number));
        }
        if (nColOrder == number) _DrawOrder(0, right);
    }
}

void TWBrowse::_DrawOrder(int nTitleTop, int nTitleRight) const {
    const POINT left{nTitleRight - 11, nTitleTop + 4};
    const POINT right{nTitleRight - 5, nTitleTop + 4};
    const POINT tip{nTitleRight - 8, nTitleTop + 10};
    // The triangle points down: with a right edge of 100, its upper corners are at 89 and 95 and
    // its tip is at 92, 6 pixels lower.
    DrawPath(hDC, kGrey, {right, left, tip});
    DrawPath(hDC, kWhite, {tip, right});
}

void TWBrowse::_DrawData() {
    // Zeros come first, so that a grid without rows has no line that a click could select.
    shown_.assign(PageLines(), 0);
    if (!bLine || RowTotal() <= 0) return;
    const Pass pass(*this);
    const int lines = static_cast<int>(shown_.size());
    // Counting back would miss the record if another station removed or moved rows meanwhile.
    const std::optional<int> record = TableRecord();
    Skip(1 - nRowPos);

    // The source must return to the current row even when a callback is abandoned.
    int line = 1;
    const bool drawn = Recover([&] {
        for (;; ++line) {
            DrawPlainRow(pass, line);
            if (lCellLines) pass.DrawGridLines(hDC, line);
            if (line == lines || Skip(1) == 0) break;
        }
    });
    record ? ReturnToRecord(*record) : static_cast<void>(Skip(nRowPos - line));
    if (!drawn) throw Abandon{};
}

void TWBrowse::_DrawLine(bool lSelected) {
    if (!bLine || RowTotal() <= 0) return;
    const Pass pass(*this);
    lSelected ? DrawSelectedRow(pass) : DrawPlainRow(pass, nRowPos);
}

void TWBrowse::DrawPlainRow(const Pass& pass, int line) {
    std::optional<COLORREF> ink, paper;
    const auto choose = [&](auto... place) {
        ink = nClrText(place...);
        paper = nClrPane(place...);
        // A background bitmap shows wherever no function has chosen a colour.
        if (hBkgBmp && nClrPane.IsFixed()) paper.reset();
        // Without a bitmap, a function that answers nothing gets the window's own colour. Over a
        // bitmap the paper stays empty, and DrawCell then fills nothing.
        if (!hBkgBmp && !paper) paper = TWindow::nClrPane;
    };
    // Colours by row are asked for once, with 0 for both arguments, while the source stands on
    // that row.
    if (!lCellColor) choose();
    NoteShown(line);
    const Cells cells = bLine(*this);
    for (const ShownColumn& column : pass.columns) {
        if (lCellColor) choose(column.number, line);
        DrawCell(pass, cells, line, column, ink.value_or(TWindow::nClrText), paper);
    }
}

void TWBrowse::DrawSelectedRow(const Pass& pass) {
    const COLORREF ink = nClrForeFocus().value_or(GetSysColor(COLOR_HIGHLIGHTTEXT));
    std::optional<COLORREF> paper;
    // Over a bitmap, and without colours by cell, the selection shows by its ink alone.
    if (!hBkgBmp || lCellColor) {
        paper = lFocused ? nClrBackFocus().value_or(GetSysColor(COLOR_HIGHLIGHT)) : kGrey;
    }
    NoteShown(nRowPos);
    const Cells cells = bLine(*this);
    for (const ShownColumn& column : pass.columns) {
        // The other cells keep what was drawn before, so the row must already have been drawn
        // plain.
        if (lCellStyle && column.number != nColAct) continue;
        DrawCell(pass, cells, nRowPos, column, ink, paper);
    }
}

void TWBrowse::DrawCell(const Pass& pass, const Cells& cells, int line, const ShownColumn& column,
                        COLORREF ink, std::optional<COLORREF> paper) const {
    if (paper) {
        const RECT area{column.left - 1, pass.Above(line) + 1, column.right - (lCellLines ? 1 : 0),
                        pass.Above(line + 1)};
        FillSolid(hDC, area, *paper);
    }
    // bLine may give fewer cells than there are columns. The paper is filled before this test, so
    // the gap is coloured too.
    if (column.number > std::ssize(cells)) return;
    const auto font = FontOf(column.number);
    const Selected selected(hDC, font->hFont());
    SetTextColor(hDC, ink);
    DrawValue(hDC, cells[column.number - 1], {column, pass.Above(line), pass.lineHeight},
              JustifyOf(column.number));
}

// The source stands on the row that the line shows.
void TWBrowse::NoteShown(int line) {
    if (line < 1) return;
    if (line > std::ssize(shown_)) shown_.resize(line, 0);
    shown_[line - 1] = TableRecord().value_or(CurrentRow() - nRowPos + line);
}

Justify TWBrowse::JustifyOf(int column) const {
    return column <= std::ssize(aJustify) ? aJustify[column - 1] : Justify::kLeft;
}

std::shared_ptr<TFont> TWBrowse::FontOf(int column) const {
    // bFont may be unset or answer null for a column, and the grid's own font serves in both
    // cases.
    const auto own = bFont ? bFont(column) : nullptr;
    return own ? own : oFont;
}

}  // namespace ze
