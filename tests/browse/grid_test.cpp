// A grid's sources, moves, keys and clicks.
#include "browse/grid_fixture.h"
#include "controls/dialog.h"
#include "kit/button.h"

namespace ze {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

using Grid = GridTest;

constexpr Source kSources[] = {Source::kArray, Source::kTable, Source::kRecordSet};

TEST_F(Grid, KeysMoveEverySourceAlike) {
    const struct {
        int row, line, key, newRow, newLine;
    } moves[] = {
        {1, 1, VK_UP, 1, 1},       {1, 1, VK_HOME, 1, 1},     {1, 1, VK_PRIOR, 1, 1},
        {25, 10, VK_DOWN, 25, 10}, {25, 10, VK_END, 25, 10},  {25, 10, VK_NEXT, 25, 10},
        {4, 4, VK_DOWN, 5, 5},     {12, 10, VK_DOWN, 13, 10}, {12, 1, VK_UP, 11, 1},
        {12, 3, VK_HOME, 1, 1},    {12, 3, VK_END, 25, 10},   {20, 5, VK_NEXT, 25, 10},
        {12, 3, VK_NEXT, 22, 7},   {3, 3, VK_NEXT, 13, 3},    {4, 4, VK_PRIOR, 1, 1},
        {15, 8, VK_PRIOR, 5, 5},   {20, 6, VK_PRIOR, 10, 6},
    };
    int changes = 0;
    for (const Source from : kSources) {
        Open(25, {.bChange = [&](TWBrowse&) { ++changes; }}, from);
        // The keys must leave the caller's selected work area as it was, also when the grid has to
        // read from a table.
        const int area = SELECT();
        for (const auto& [row, line, key, newRow, newLine] : moves) {
            SCOPED_TRACE(grid->cAlias + " row " + std::to_string(row) + " key " +
                         std::to_string(key));
            StandAt(row, line);
            changes = 0;
            user::Press(key);
            EXPECT_THAT(Position(), Pair(newRow, newLine));
            // The comparison yields 0 or 1, so a move must be reported exactly once, however many
            // rows it spans, and a key pressed at an end not at all.
            EXPECT_EQ(changes, newRow != row);
        }
        EXPECT_EQ(SELECT(), area);
    }
}

TEST_F(Grid, NothingHappensOnAnEmptySource) {
    for (const Source from : kSources) {
        Open(0, {.aHeaders = {"Title"}}, from);
        // Set only after the grid is open, so that just the input below is held against it.
        grid->bChange = [](TWBrowse& oBrw) { ADD_FAILURE() << oBrw.cAlias << " moved"; };
        for (const int key : {VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT}) user::Press(key);
        user::Click(grid->hWnd, At(20, 1));
        grid->SendMsg(WM_VSCROLL, SB_THUMBTRACK);
        EXPECT_EQ(grid->EditColumn(), std::nullopt);
        EXPECT_EQ(grid->nRowPos, 1);
        EXPECT_THAT(drawn, IsEmpty());
    }
}

TEST_F(Grid, ALineMoveDrawsTwoLines) {
    Open(25);
    for (const int line : {4, 10}) {
        StandAt(12, line);
        drawn.clear();
        user::Press(VK_DOWN);
        EXPECT_THAT(drawn, ElementsAre(12, 13));
    }
}

TEST_F(Grid, StabilizeKeepsTheLineIfThePageStaysFull) {
    const struct {
        int rows, row, line, newLine;
    } cases[] = {{100, 3, 5, 3}, {4, 2, 1, 2}, {100, 98, 3, 8}, {100, 50, 3, 3}};
    for (const auto& [rows, row, line, newLine] : cases) {
        Open(rows).nAt = row;
        grid->nRowPos = line;
        STABILIZE(*grid);
        EXPECT_THAT(Position(), Pair(row, newLine));
    }
}

TEST_F(Grid, StabilizeLeavesATableOnAVisibleRecord) {
    Open(5, {}, Source::kTable);
    DBSELECTAREA("ROWS");
    StandAt(3, 3);
    // The deleted row is hidden from the grid, which moves on to the next one that is visible, row
    // 4.
    DBDELETE();
    grid->Stabilize();
    EXPECT_EQ(SourceRow(), 4);
    EXPECT_EQ(grid->oVScroll->GetRange(), std::pair(1, 4));

    // Row 5 has no successor once it is deleted, so the grid has to turn back to row 4.
    DBGOBOTTOM();
    DBDELETE();
    grid->Stabilize();
    EXPECT_EQ(SourceRow(), 4);

    // A search that fails leaves the table at its end, on no record. The grid returns to the last
    // visible row, which is row 4 but only third in the order, since rows 1, 2 and 4 are left.
    ASSERT_FALSE(DBSEEK("MISSING"));
    grid->Stabilize();
    EXPECT_EQ(SourceRow(), 4);
    EXPECT_EQ(grid->oVScroll->GetPos(), 3);
}

TEST_F(Grid, FollowsAnArrayThatShrinks) {
    Open(40).GoBottom();
    // The grid is not told of the new size and stands on row 40, which no longer exists. The paint
    // alone has to bring it back to row 30, without asking for a row beyond that.
    array.resize(30);
    drawn.clear();
    grid->Refresh();
    user::Settle();
    EXPECT_THAT(Position(), Pair(30, 10));
    EXPECT_EQ(std::ranges::max(drawn), 30);

    array.resize(4);
    grid->Stabilize();
    EXPECT_THAT(Position(), Pair(4, 4));
}

TEST_F(Grid, APaintKeepsTheRecordWhenRowsAboveItHaveGone) {
    Open(25, {}, Source::kTable);
    DBSELECTAREA("ROWS");
    StandAt(4, 4);
    const int record = RECNO();
    // Deletes the three rows above the current one and ends on that record again. The same record
    // is then first in the order, so both the bar and the line must fall from 4 to 1.
    for (DBGOTOP(); RECNO() != record; DBSKIP()) DBDELETE();
    grid->Refresh();
    user::Settle();
    EXPECT_EQ(RECNO(), record);
    EXPECT_EQ(grid->oVScroll->GetPos(), 1);
    EXPECT_EQ(grid->nRowPos, 1);
}

TEST_F(Grid, AnAbandonedLineLeavesTheSourceOnTheCurrentRow) {
    Open(25);
    StandAt(12, 3);
    grid->bLine = [](TWBrowse& oBrw) { return oBrw.nAt == 15 ? throw Abandon{} : Cells(); };
    EXPECT_FALSE(Recover([&] { grid->DrawBrowse(); }));
    EXPECT_THAT(Position(), Pair(12, 3));
}

TEST_F(Grid, ReportsARecordSetsFailuresButNotARefusedSkip) {
    Open(25, {}, Source::kRecordSet);
    recordSet.position = 20;
    STABILIZE(*grid, recordSet);
    EXPECT_THAT(Position(), Pair(20, 5));

    recordSet.refusesMoves = true;
    // A refused skip counts as no movement, just as at an end, whereas the failure of a direct
    // move to the top is raised as an error that names the operation.
    EXPECT_EQ(grid->Skip(2), 0);
    EXPECT_EQ(ErrorOf(grid->bGoTop).operation, "MoveFirst");

    EXPECT_EQ(recordSet.references, 1u);
    // The grid holds a single reference to the record set and has to give it up when it changes to
    // another source.
    grid->SetArray(array);
    EXPECT_EQ(recordSet.references, 0u);
}

// As a search that found nothing leaves it, whether the caller then stabilizes the grid or not.
TEST_F(Grid, ARecordSetBeyondAnEndStandsOnTheRowAtThatEnd) {
    const struct {
        int position, row, line, key, newRow, newLine;
    } cases[] = {{26, 25, 10, VK_UP, 24, 9}, {0, 1, 1, VK_DOWN, 2, 2}};
    // Positions 0 and 26 lie just outside the 25 rows. Without the call to stabilize, the key
    // itself has to bring the record set back to the end row first, and then move by one: from 26
    // to row 25 and up to 24.
    for (const bool stabilized : {true, false}) {
        for (const auto& [position, row, line, key, newRow, newLine] : cases) {
            SCOPED_TRACE(std::to_string(position) + (stabilized ? " stabilized" : ""));
            Open(25, {}, Source::kRecordSet);
            StandAt(12, 5);
            recordSet.position = position;
            drawn.clear();
            if (stabilized) {
                STABILIZE(*grid, recordSet);
                EXPECT_THAT(Position(), Pair(row, line));
                EXPECT_THAT(drawn, testing::Each(testing::AllOf(testing::Ge(1), testing::Le(25))));
            }
            user::Press(key);
            EXPECT_THAT(Position(), Pair(newRow, newLine));
        }
    }
}

// A scroll message carries only 16 bits of position, so at most 65,535. Six tenths of 200,000 is
// about 120,000, which would be cut to 54,464 and fall below the lower bound tested here. The
// bounds are wide because a thumb dragged by pixels cannot hit an exact row.
TEST_F(Grid, TheThumbReachesRowsBeyondSixteenBits) {
    Open(200'000);
    StandAt(40'000, 3);
    user::DragThumb(grid->hWnd, SB_VERT, 0.6);
    EXPECT_THAT(Position(), Pair(testing::Gt(90'000), 3));
    EXPECT_LT(SourceRow(), 150'000);
    user::DragThumb(grid->hWnd, SB_VERT, 1);
    EXPECT_THAT(Position(), Pair(200'000, 10));
}

TEST_F(Grid, TheThumbFindsTheRowsThatAreLeft) {
    Open(25, {}, Source::kTable);
    StandAt(10, 5);
    // Another station deletes the last rows.
    DBSELECTAREA("ROWS");
    const int record = RECNO();
    // Each pass goes to the bottom anew, because the row just deleted is no longer visible there.
    // It stops at row 19, and the record is restored afterwards so that the grid finds its table
    // where it left it.
    for (DBGOBOTTOM(); FIELDGET("ROW").AsInt() > 19; DBGOBOTTOM()) DBDELETE();
    DBGOTO(record);
    // The bar was last set for 25 rows, so its end now stands for a row that has gone. The move
    // must stop on row 19 and not run past the end of the table.
    user::DragThumb(grid->hWnd, SB_VERT, 1);
    EXPECT_FALSE(DBEOF());
    EXPECT_THAT(Position(), Pair(19, 10));
}

TEST_F(Grid, LineAndPageMovesAndEndStopAtTheRowsThatAreLeft) {
    Open(25, {}, Source::kTable);
    // The deletions add up over the test: the last row is 19, then 15, then 12.
    const auto deleteAfter = [](int last) {  // as another station would
        const AreaScope inRows{"ROWS"};
        const int record = RECNO();
        for (DBGOBOTTOM(); FIELDGET("ROW").AsInt() > last; DBGOBOTTOM()) DBDELETE();
        DBGOTO(record);
    };
    StandAt(19, 10);
    deleteAfter(19);
    user::Press(VK_DOWN);
    EXPECT_THAT(Position(), Pair(19, 10));

    StandAt(12, 1);
    deleteAfter(15);
    // A full page from row 12 would reach 22. Only three rows are left below, so the move ends on
    // row 15, at the bottom line.
    user::Press(VK_NEXT);
    EXPECT_THAT(Position(), Pair(15, 10));

    StandAt(5, 1);
    deleteAfter(12);
    user::Press(VK_END);
    EXPECT_THAT(Position(), Pair(12, 10));
}

TEST_F(Grid, TheWheelMovesOnceAMessage) {
    Open(25);
    // Three notches in one message still move by a single row. With the middle button held, a
    // message moves by a page instead, from row 2 to 12.
    user::TurnWheel(grid->hWnd, -3);
    EXPECT_THAT(Position(), Pair(2, 2));
    grid->SendMsg(WM_MOUSEWHEEL, MAKEWPARAM(MK_MBUTTON, -WHEEL_DELTA));
    EXPECT_THAT(Position(), Pair(12, 2));
    user::TurnWheel(grid->hWnd, 1);
    EXPECT_THAT(Position(), Pair(11, 1));
}

TEST_F(Grid, ClicksSelectAndReport) {
    std::vector<std::string> events;
    const auto report = [&](const char* name) {
        return [&, name](TWBrowse&, int, int, int, int nLine, int nColumn) {
            events.push_back(name + std::to_string(nLine) + std::to_string(nColumn));
        };
    };
    Open(4, {.aHeaders = {"A", "B", "C"},
             .aColSizes = {50, 50, 50},
             .bLDblClick = [&](int, int nCol, int,
                               TWBrowse&) { events.push_back("double " + std::to_string(nCol)); },
             .bRClicked = report("right "),
             .bLClicked = report("left "),
             .aActions = {nullptr, [&](TWBrowse&, int, int) { events.emplace_back("title"); }}});
    grid->lCellStyle = true;

    for (const int x : {20, 120, 70}) user::DoubleClick(grid->hWnd, At(x, 0));
    EXPECT_EQ(grid->nColAct, 2);
    user::RightClick(grid->hWnd, At(70, 0));
    user::RightClick(grid->hWnd, At(120, 4));
    EXPECT_EQ(grid->nColAct, 3);
    user::DoubleClick(grid->hWnd, At(20, 2));
    // Below the fourth row, at the left edge and past the 150 pixels of columns there is no cell,
    // so nothing is selected or reported.
    for (const POINT nowhere : {At(20, 5), At(0, 3), At(160, 3)}) user::Click(grid->hWnd, nowhere);
    user::Press(VK_RETURN);

    EXPECT_THAT(events, ElementsAre("title", "right 43", "left 21", "double 20", "double 0"));
    EXPECT_THAT(Position(), Pair(2, 2));
}

TEST_F(Grid, ArrowsScrollColumnsOrMoveTheActiveCell) {
    int changes = 0;
    Open(5, {.aColSizes = {80, 80, 80, 80}}).bColChange = [&](TWBrowse&) { ++changes; };
    const auto press = [&](int key, int times) {
        while (times-- > 0) user::Press(key);
        return std::pair(grid->nColPos, grid->nColAct);
    };
    // Without cell style the arrows scroll the first visible column and the active one stays. Of
    // five presses only three can move across four columns, so both directions together report six
    // changes.
    EXPECT_THAT(press(VK_RIGHT, 5), Pair(4, 1));
    EXPECT_THAT(press(VK_LEFT, 5), Pair(1, 1));
    EXPECT_EQ(changes, 6);

    grid->lCellStyle = true;
    // With cell style the active cell moves, and the columns scroll only when it would leave the
    // view. Two columns fit: cell 2 needs no scrolling, cell 4 brings column 3 to the left edge,
    // and going back to cell 3 leaves it there.
    EXPECT_THAT(press(VK_RIGHT, 1), Pair(1, 2));
    EXPECT_THAT(press(VK_RIGHT, 2), Pair(3, 4));
    EXPECT_THAT(press(VK_LEFT, 1), Pair(3, 3));
    EXPECT_THAT(press(VK_LEFT, 1), Pair(2, 2));

    // A column without width cannot become active, so the second press stops at column 3.
    grid->aColSizes.back() = 0;
    EXPECT_THAT(press(VK_RIGHT, 2), Pair(2, 3));
}

TEST_F(Grid, TheLastWidthOfZeroFillsOrVanishes) {
    EXPECT_THAT(Open(1, {.nWidth = 400, .aColSizes = {100, 80, 0}}).aColSizes,
                ElementsAre(100, 80, 199));
    // The fill is worked out once, when the grid is completed, and a later change of size leaves
    // it alone.
    grid->SetSize(300, 100);
    user::Settle();
    EXPECT_EQ(grid->aColSizes.back(), 199);
    EXPECT_THAT(Open(1, {.aHeaders = {"A", " "}, .aColSizes = {120, 0}}).aColSizes,
                ElementsAre(120, 59));
    // An empty title drops the column of width zero altogether, whereas a title of one blank keeps
    // it and lets it fill the rest.
    EXPECT_THAT(Open(1, {.aHeaders = {"A", ""}, .aColSizes = {120, 0}}).aColSizes,
                ElementsAre(120));
}

// Lines are counted while the scroll bars are still hidden, and room is kept for the horizontal
// one.
TEST_F(Grid, FitsItsHeightToWholeLinesAndGrowsTwoPixelsWider) {
    const std::vector<int> rows(3);
    for (const bool header : {false, true}) {
        TWBrowse::Args args{.nTop = 10, .nLeft = 10, .aColSizes = {100, 0}};
        if (header) args.aHeaders = {"Title", " "};
        auto& fitted = TWBrowse::New(window, args);
        fitted.SetArray(rows);
        fitted.Stabilize();
        const int h = LineHeight(fitted.hWnd, fitted.oFont->hFont());
        const int bar = GetSystemMetrics(SM_CYHSCROLL);
        EXPECT_EQ(fitted.nWidth(), 202);
        // A title takes one line and a further pixel. The room for the horizontal bar is part of
        // the height even while that bar is hidden.
        EXPECT_EQ(fitted.nHeight(), fitted.nRowCount() * h + (header ? h + 1 : 0) + bar + 4);
        EXPECT_LT(std::abs(fitted.nHeight() - 200), h);
        fitted.End();
    }
}

TEST_F(Grid, LivesInADialogResource) {
    const std::vector<std::string> names{"Anna", "Bruno", "Carla"};
    const auto dialog = TDialog::New({.cResName = "GRIDFORM"});
    auto& list = TWBrowse::ReDefine(
        dialog, {.nId = 101,
                 .bLine = [&](TWBrowse& oBrw) { return Cells{names.at(oBrw.nAt - 1)}; },
                 .aHeaders = {"Nome", "Vuota"},
                 .aColSizes = {100, 300}});
    list.SetArray(names);
    int changes = 0;
    list.bChange = [&](TWBrowse&) { ++changes; };
    const auto& button = TButton::ReDefine(dialog, {.nId = 102});

    user::Drive([&] { dialog->Activate(); },
                [&] {
                    Screenshot(user::AwaitWindow("Grid form"), "grid-dialog");
                    // Checked before any key is pressed, so the one report comes from the
                    // completion of the grid and not from a move.
                    EXPECT_EQ(changes, 1) << "the grid is completed once";
                    const int height = LineHeight(list.hWnd, list.oFont->hFont());
                    // The title counts as one more line, and no room is kept for a horizontal bar
                    // here.
                    EXPECT_EQ(list.nHeight(), (list.nRowCount() + 1) * height + 5);
                    // End selects row 3, Right must not scroll, and Tab must leave the grid for
                    // the button instead of being kept as one of its keys.
                    for (const int key : {VK_END, VK_RIGHT, VK_TAB}) user::Press(key);
                    EXPECT_EQ(user::Focus(), button.hWnd);
                    user::Press(VK_TAB, VK_SHIFT);
                    user::Press(VK_ESCAPE);
                });
    EXPECT_EQ(list.nAt, 3);
    EXPECT_EQ(list.nColPos, 1) << "there is no horizontal bar";
}

// A form that edits a cell on Enter: the key opens the editor, and neither presses the form's
// default button nor reaches the editor.
TEST_F(Grid, EnterInADialogDoesOneThing) {
    const std::vector<std::string> names{"Anna", "Bruno"};
    const auto dialog = TDialog::New({.cResName = "GRIDEDIT"});
    auto& list = TWBrowse::ReDefine(
        dialog, {.nId = 101,
                 .bLine = [&](TWBrowse& oBrw) { return Cells{names.at(oBrw.nAt - 1)}; },
                 .aColSizes = {100}});
    list.SetArray(names);
    std::vector<std::optional<std::string>> edits;
    // The editor runs inside this call, which returns only once it is closed. A second Enter that
    // reached the grid as well would open it again and add another entry.
    list.bLDblClick = [&](int, int, int, TWBrowse& oBrw) { edits.push_back(oBrw.EditColumn()); };
    int presses = 0;
    // Enter in a dialog normally presses its default button. If the key got through, this action
    // would count it and close the form, which the checks below would both notice.
    TButton::ReDefine(dialog, {.nId = IDOK, .bAction = [&] {
                                   ++presses;
                                   dialog->End();
                               }});

    user::Drive([&] { dialog->Activate(); },
                [&] {
                    const HWND form = user::AwaitWindow("Grid editing");
                    user::Press(VK_DOWN);
                    user::Press(VK_RETURN);
                    // The next Enter has to wait for the editor to have the focus, or it would go
                    // to the grid.
                    user::WaitUntil([] { return WindowClassName(GetFocus()) == "EDIT"; },
                                    "the cell editor");
                    Screenshot(form, "grid-dialog-editor");
                    user::Press(VK_RETURN);
                    user::WaitUntil([&] { return GetFocus() == list.hWnd; }, "the grid");
                    EXPECT_TRUE(IsWindowVisible(form)) << "the form closed";
                    EXPECT_EQ(presses, 0);
                    user::Press(VK_ESCAPE);
                });
    EXPECT_THAT(edits, ElementsAre("Bruno")) << "the editor was confirmed once";
    EXPECT_EQ(presses, 0);
}

}  // namespace
}  // namespace ze
