// TWBrowse: the owner-drawn grid over a table, an array or a record set.
//
//     auto& grid = TWBrowse::New(window, {
//         .bLine = [](TWBrowse&) { return Cells{FIELDGET("NAME").AsText()}; },
//         .aHeaders = {"Nome"}});
//
// The grid holds no data. It moves its source to each row that it draws and asks `bLine` for the
// cells. Three numbers say where it stands, and every move keeps them in step: the source's
// current row, the position of `oVScroll`, which equals it, and the screen line `nRowPos` that
// shows it. Whoever moves or changes the source behind the grid's back calls Stabilize afterwards.
// Other stations need not: before every move and paint the grid looks whether a shared table has
// changed, and if it has, it reads the positions afresh and redraws. It looks in the same way
// before it hands its current row to a caller, on Enter, any other key or character that goes on
// to a callback, and in the cell editor, so that what the caller acts on is the row that the
// screen shows. A grid that sits still does not look, so a click may meet a screen that shows
// what the table no longer holds: it acts on the row that its line showed, on whichever line that
// row stands once the grid has followed the table, and on none where it is no longer shown. A
// double click acts on the row that its first press selected, on the same terms.
//
// Rows, screen lines and columns all count from 1.
#pragma once

#include <iterator>

#include "browse/cells.h"
#include "browse/columns.h"
#include "browse/grid_color.h"
#include "browse/record_set.h"
#include "controls/scroll_bar.h"

namespace ze {

class TDialog;
class KeyCountHold;

class TWBrowse : public TControl {
public:
    using Action = std::function<void(TWBrowse& oBrw)>;
    using LineSource = std::function<Cells(TWBrowse& oBrw)>;

    // `nRow` and `nCol` are the mouse's position in client pixels.
    using TitleAction = std::function<void(TWBrowse& oBrw, int nRow, int nCol)>;
    using DoubleClickAction = std::function<void(int nRow, int nCol, int nFlags, TWBrowse& oBrw)>;
    using ClickAction =
        std::function<void(TWBrowse& oBrw, int nRow, int nCol, int nFlags, int nLine, int nColumn)>;

    // The fields of the same names are described below.
    struct Args {
        int nId = 0;   // for ReDefine
        int nTop = 0;  // for New, in pixels
        int nLeft = 0;
        int nWidth = 200;
        int nHeight = 200;
        LineSource bLine;
        std::vector<std::string> aHeaders;
        std::vector<int> aColSizes{0};
        Action bChange;
        DoubleClickAction bLDblClick;
        ClickAction bRClicked;
        std::shared_ptr<TFont> oFont;  // by default Arial
        std::shared_ptr<TCursor> oCursor;
        COLORREF nClrFore = GetSysColor(COLOR_WINDOWTEXT);
        COLORREF nClrBack = GetSysColor(COLOR_WINDOW);
        std::string cMsg;
        bool lUpdate = false;
        std::optional<std::string> cAlias;  // by default the selected work area's
        std::function<bool()> bWhen;
        WindowCheck bValid;
        ClickAction bLClicked;
        std::vector<TitleAction> aActions;
    };

    // A new grid shows a table. In a dialog resource it is an item of the class "TWBrowse".
    static TWBrowse& New(Parent oWnd, const Args& args);
    static TWBrowse& ReDefine(Parent oWnd, const Args& args);

    std::string ClassName() const override { return "TWBROWSE"; }
    void SetColor(std::optional<COLORREF> nClrFore, std::optional<COLORREF> nClrBack,
                  std::shared_ptr<TBrush> oNewBrush = nullptr) override;

    // These change the source and draw nothing. The array stays the caller's: it may grow and
    // shrink, and must outlive the grid's window. Its current element is the one at `nAt` - 1.
    template <class Array>
    void SetArray(const Array& aArray) {
        UseArray([&aArray] { return static_cast<int>(std::size(aArray)); });
    }
    void SetArray(const auto&& temporary) = delete;
    void SetADO(IDispatch& oRs);

    // Reads the source's length and current row afresh, redraws, and evaluates `bChange`. A table
    // that stands on no visible record is moved to the next one, or to the last.
    void Stabilize(bool lFocus = true);
    void Stabilize(IDispatch& oRs, bool lFocus = true);

    // Moves the source alone, and answers how far it went.
    int Skip(int nRows) { return nRows == 0 ? 0 : bSkip(nRows); }

    // A move that has nowhere to go does nothing, and evaluates no callback. Each evaluates
    // `bChange` when the current row has changed, also when another station changed it.
    void GoTop();
    void GoBottom();
    void GoUp() { StepRow(-1); }
    void GoDown() { StepRow(1); }
    void PageUp() { TurnPage(-1); }
    void PageDown() { TurnPage(1); }
    void GoLeft();
    void GoRight();

    // Opens an edit field over the active cell, and answers the new text for the caller to store.
    // Answers nothing when the user cancels or the cell holds no text. A table is left on the
    // record that was edited, even where the grid has followed another station to another one
    // while the field was open.
    std::optional<std::string> EditColumn(const std::optional<std::string>& cPicture = {});
    void AdjustEdit(TDialog& oDlg, TControl& oGet, TControl& oBtnOk, TControl& oBtnCancel) const;

    // The whole data lines that fit.
    int nRowCount() const;
    int nAtCol(int nX) const { return Layout().ColumnAt(nX); }
    bool IsColVisible(int nCol) const { return Layout().IsVisible(nCol); }

    // Fits the height to whole lines, and makes the window two pixels wider.
    void AdjustSize();

    // These draw at once. DrawLine and DrawSelect draw the current row, plain and selected.
    void DrawBrowse();
    void DrawHeader();
    void DrawLine() { DrawCurrentRow(false); }
    void DrawSelect() { DrawCurrentRow(true); }

    // These move the pixels of the data lines, and leave the uncovered line as it was.
    void ScrollUp() { ScrollLines(1); }
    void ScrollDown() { ScrollLines(-1); }

    Reply ReSize(int nSizeType, int nWidth, int nHeight) override;
    Reply Display() override;
    void Paint() override;
    Reply EraseBkGnd(HDC /*hDC*/) override { return true; }
    Reply GotFocus(HWND hWndLost) override;
    Reply LostFocus(HWND hWndNew) override;
    Reply GetDlgCode(int /*nKey*/) override { return DLGC_WANTALLKEYS; }
    Reply KeyDown(int nKey, LPARAM nKeyFlags) override;
    Reply KeyChar(int nKey, LPARAM nKeyFlags) override;
    Reply LButtonDown(int nRow, int nCol, int nKeyFlags) override;
    Reply RButtonDown(int nRow, int nCol, int nKeyFlags) override;
    Reply LDblClick(int nRow, int nCol, int nKeyFlags) override;
    Reply MouseWheel(int nKeys, int nDelta) override;
    Reply VScroll(WPARAM nWParam, LPARAM nLParam) override;
    Reply HScroll(WPARAM nWParam, LPARAM nLParam) override;

    // A table's alias, "ARRAY" or "ADO". Empty it before closing the table.
    std::string cAlias;
    std::function<int()> bLogicLen;
    std::function<void()> bGoTop;
    std::function<void()> bGoBottom;
    std::function<int(int nRows)> bSkip;  // answers how far it went
    int nAt = 1;                          // an array's current row

    // The cells of the source's current row; those that it leaves out are empty. The grid does
    // not select its table for this function, or for the callbacks.
    LineSource bLine;
    std::vector<std::string> aHeaders;  // without any there is no header line
    std::vector<Justify> aJustify;

    // In pixels. A width below 2 hides its column, but a last one of 0 takes the room that is left
    // at the first paint.
    std::vector<int> aColSizes;

    int nRowPos = 1;
    int nColPos = 1;  // 1 more than the number of columns that are scrolled out of view
    int nColAct = 1;  // the column that is edited, and selected in cell style
    int nFreeze = 0;  // the first so many columns never scroll
    std::optional<int> nColOrder;  // the column whose title has the order mark

    bool lHScroll = false;    // the horizontal bar is in use
    bool lCellStyle = false;  // a cell is selected, not a row
    bool lCellColor = false;  // `nClrText` and `nClrPane` are asked for each cell, not each line
    bool lCellLines = true;

    // The first two take the place of the base's plain colours. A colour that depends on the
    // screen line needs a DrawBrowse in `bChange`, since scrolling moves the pixels.
    GridColor nClrText = GetSysColor(COLOR_WINDOWTEXT);
    GridColor nClrPane = GetSysColor(COLOR_WINDOW);
    GridColor nClrForeHead = GetSysColor(COLOR_BTNTEXT);
    GridColor nClrForeFocus = GetSysColor(COLOR_HIGHLIGHTTEXT);
    GridColor nClrBackFocus = GetSysColor(COLOR_HIGHLIGHT);
    HBITMAP hBkgBmp = nullptr;  // stretched behind the data lines; it stays the caller's
    std::function<std::shared_ptr<TFont>(int nCol)> bFont;  // null stands for the grid's font

    Action bChange;         // another row has become current
    Action bColChange;      // after a move sideways
    ClickAction bLClicked;  // these two, on a data cell, take the place of the base's
    ClickAction bRClicked;
    DoubleClickAction bLDblClick;  // also for Enter, with zeros
    std::vector<TitleAction> aActions;

    // Null until the window exists.
    std::shared_ptr<TScrollBar> oVScroll;
    std::shared_ptr<TScrollBar> oHScroll;

protected:
    void Default() override;

private:
    // Where a mouse message points. Line 0 is the header.
    struct Hit {
        int line;
        int column;
    };

    // What the grid last saw of its source.
    struct Sighting {
        uint64_t version = 0;  // a table's; the other sources have none
        int length = 0;
        int row = 0;
        int record = 0;  // a table's record number, the row for the others, 0 without rows
        // Where the source went from a row that had vanished: 1 forward, -1 back, 0 nowhere.
        int settled = 0;

        bool IsLike(const Sighting& other) const {
            return version == other.version && length == other.length && row == other.row &&
                   record == other.record;
        }
    };

    static std::shared_ptr<TWBrowse> Build(Parent oWnd, const Args& args);

    void UseTable();
    void UseArray(std::function<int()> length);
    bool IsTable() const;
    Sighting Look(const std::optional<RecordSet>& oRs);
    std::optional<int> TableRecord();
    void MoveSourceTo(int row);
    void ReturnToRecord(int record);
    void FallIntoStep(const std::optional<RecordSet>& oRs, bool lFocus);
    void Adopt(const Sighting& sighting);
    // Every move and paint starts here. When the source has changed since the grid last looked,
    // this brings the bar and `nRowPos` into line with it, and answers what it saw.
    std::optional<Sighting> Follow();
    // Follows the source, redraws all if it changed, and makes the move, unless the source has
    // already gone from a vanished row in the move's direction. The move answers whether it
    // reports a change of row; `bChange` is evaluated then, and whenever the current record is
    // another one at the end.
    void Navigate(int toward, const std::function<bool()>& move);
    // Each action counts its table once at most: a change that another station makes meanwhile
    // is taken in by the next. The callbacks that an action ends with run after the hold.
    std::unique_ptr<KeyCountHold> HoldCount() const;
    // Before the grid hands its current row to a caller: follows the source as a move would, so
    // that the caller gets the row that the screen shows.
    void CatchUp();
    void Note();
    void SyncColumnBar();

    int RowTotal() const { return oVScroll ? oVScroll->nMax : 0; }
    int CurrentRow() const { return oVScroll->GetPos(); }
    int PageLines() const { return std::max(1, nRowCount()); }
    int ColumnTotal() const { return static_cast<int>(aColSizes.size()); }
    int CurrentColumn() const { return lCellStyle ? nColAct : nColPos; }
    bool HasHeader() const { return !aHeaders.empty(); }
    int UsableWidth() const;
    Columns Layout() const { return {aColSizes, nFreeze, nColPos, UsableWidth()}; }

    void StepRow(int direction);
    void TurnPage(int direction);
    bool SelectLine(int line);
    void TrackThumb(int row);
    void FillPage();
    void StepColumn(int direction);
    void SelectColumn(int column);
    void TrackColumn(int column);
    void RevealActiveColumn();
    void Unselect();
    void Reselect();
    void Tell(const Action& bAction);
    std::optional<Hit> HitAt(int nRow, int nCol) const;
    std::optional<Hit> ClickAt(int nRow, int nCol, bool lLeft);
    // Follows the source, and then selects the row `shown` that the screen showed at the hit, on
    // whichever line shows it now, or runs `onTitle` for a title. Answers the hit on that line, or
    // nothing where the row is no longer shown and nothing was selected.
    std::optional<Hit> PointAt(std::optional<Hit> hit, int shown,
                               const std::function<void(int column)>& onTitle);
    int ShownAt(int line) const;
    bool SelectCell(const Hit& hit);
    std::optional<std::string> ActiveText();

    // On `hDC`.
    void _DrawBrowse();
    void _DrawHeader();
    void _DrawOrder(int nTitleTop, int nTitleRight) const;
    void _DrawData();
    void _DrawLine(bool lSelected);

    struct Pass;
    void DrawCurrentRow(bool lSelected);
    void NoteShown(int line);
    void ScrollLines(int lines);
    void DrawBackground(const Pass& pass) const;
    void DrawPlainRow(const Pass& pass, int line);
    void DrawSelectedRow(const Pass& pass);
    void DrawCell(const Pass& pass, const Cells& cells, int line, const ShownColumn& column,
                  COLORREF ink, std::optional<COLORREF> paper) const;
    Justify JustifyOf(int column) const;
    std::shared_ptr<TFont> FontOf(int column) const;

    std::optional<RecordSet> recordSet_;
    std::function<uint64_t()> version_;  // only for a table
    Sighting seen_;
    // What each data line showed when it was last drawn: a table's record number, the row of the
    // other sources, or 0 for none. A click acts on what the user saw, whatever the table has
    // become since.
    std::vector<int> shown_;
    int pressed_ = 0;  // what the last press of the left button selected, for a double click
};

inline void STABILIZE(TWBrowse& oBrw, bool lFocus = true) { oBrw.Stabilize(lFocus); }
inline void STABILIZE(TWBrowse& oBrw, IDispatch& oRs, bool lFocus = true) {
    oBrw.Stabilize(oRs, lFocus);
}

}  // namespace ze
