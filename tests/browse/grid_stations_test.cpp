// A grid over a table that another station changes: the cases that users have met.
#include "browse/grid_fixture.h"
#include "browse/other_station.h"
#include "kit/button.h"
#include "support/host_link.h"

namespace ze {
namespace {

class GridBesideAStation : public GridTest {
protected:
    // The rows 1 to `rowCount`, the current one on its own line, and another station, which works
    // in the folder given; no other station has begun.
    void OpenShared(int rowCount, int row, const std::string& folder = "") {
        station_.reset();
        Open(rowCount,
             {.bChange =
                  [this](TWBrowse&) {
                      told = SourceRow();
                      ++changes;
                  }},
             Source::kTable);
        ShareTable();
        if (row > 0) StandAt(row, row);
        station_.emplace(1, folder);
        told = SourceRow();
        changes = 0;
    }

    void Change(const std::string& words) { station_->Change(words); }

    // What the screen shows is what a full paint draws, which leaves the table where it was, and
    // the bar agrees with the table.
    void ExpectInStep() {
        const Pixels left(grid->hWnd);
        const int record = Record();
        grid->Refresh();
        UpdateWindow(grid->hWnd);
        EXPECT_TRUE(Pixels(grid->hWnd) == left) << "a full paint draws something else";
        EXPECT_EQ(Record(), record) << "a paint moved the table";
        const AreaScope inTable("ROWS");
        EXPECT_EQ(grid->oVScroll->GetPos(), ORDKEYNO());
        EXPECT_EQ(grid->oVScroll->nMax, ORDKEYCOUNT());
    }

    static int Record() {
        const AreaScope inTable("ROWS");
        return RECNO();
    }

    struct Step {
        std::vector<const char*> changes;  // by the other station
        int row, keyNumber, keyCount;      // after the next Down
    };

    // Each step's changes, and then Down: the grid stands on the row, and its bar agrees with the
    // table and with a fresh open of it.
    void MoveAfterEach(std::initializer_list<Step> steps) {
        for (const auto& [changes, row, keyNumber, keyCount] : steps) {
            SCOPED_TRACE(changes.front());
            for (const char* change : changes) Change(change);
            user::Press(VK_DOWN);
            EXPECT_EQ(SourceRow(), row);
            EXPECT_EQ(grid->oVScroll->GetPos(), keyNumber);
            EXPECT_EQ(grid->oVScroll->nMax, keyCount);
            ExpectInStep();
            const int record = Record();
            DBUSEAREA({.lNew = true, .cFile = "ROWS", .cAlias = "FRESH", .lShared = true});
            ORDLISTADD("ROWS");
            ORDSCOPE(Scope::kTop, "M");
            ORDSCOPE(Scope::kBottom, "M");
            DBGOTO(record);
            EXPECT_EQ(ORDKEYNO(), keyNumber) << "in a fresh open";
            EXPECT_EQ(ORDKEYCOUNT(), keyCount) << "in a fresh open";
            DBCLOSEAREA();
        }
    }

    int told = 0;  // the row on which `bChange` was last evaluated
    int changes = 0;

private:
    std::optional<OtherStation> station_;
};

TEST_F(GridBesideAStation, MovesStartFromTheTableAsItIsNow) {
    const struct {
        const char* change;
        std::function<void()> move;
        int row, line;
    } cases[] = {
        {"from 8", [this] { user::Click(grid->hWnd, At(20, 9)); }, 5, 5},
        {"from 8", [] { user::Press(VK_NEXT); }, 7, 7},
        {"delete 2", [] { user::Press(VK_DOWN); }, 6, 5},
        {"delete 5", [] { user::Press(VK_DOWN); }, 6, 5},
        {"delete 5", [] { user::Press(VK_UP); }, 4, 4},
        {"key 16 M      2", [] { user::Press(VK_END); }, 20, 10},
        {"key 3 M     99", [] { user::Press(VK_HOME); }, 1, 1},
    };
    for (const auto& [change, move, row, line] : cases) {
        SCOPED_TRACE(change);
        OpenShared(20, 5);
        Change(change);
        move();
        EXPECT_EQ(SourceRow(), row);
        EXPECT_EQ(grid->nRowPos, line);
        EXPECT_EQ(told, row);
        ExpectInStep();
    }
}

// Enter and a typed character hand the caller the row that is current once the grid has followed
// the table, and the screen shows that row by then.
TEST_F(GridBesideAStation, WhatTheUserActsOnIsTheRowAsItIsNow) {
    const struct {
        const char* change;
        int row;
    } changes[] = {{"delete 5", 6}, {"key 5 M     12", 5}, {"key 5 Z      5", 6}};
    const struct {
        const char* name;
        std::function<void()> act;
    } actions[] = {{"Enter", [] { user::Press(VK_RETURN); }},
                   {"character", [] { user::Type("x"); }}};
    for (const auto& [change, row] : changes) {
        for (const auto& [name, act] : actions) {
            SCOPED_TRACE(std::string(name) + ", " + change);
            OpenShared(20, 5);
            std::vector<int> handed;
            const auto hand = [&] {
                handed.push_back(SourceRow());
                EXPECT_EQ(told, SourceRow()) << "the caller has not been told of the row";
                ExpectInStep();
            };
            grid->bLDblClick = [&](auto&&...) { hand(); };
            grid->bKeyChar = [&](auto&&...) {
                hand();
                return Reply(0);
            };
            Change(change);
            act();
            EXPECT_THAT(handed, testing::ElementsAre(row));
        }
    }
}

// Another station changes the table after the grid was drawn. A click acts on the record that its
// line showed, on whichever line that record is now, and on none where it is no longer shown.
// Row 5 is current on line 5; each clicked line showed the row of its number.
TEST_F(GridBesideAStation, AClickActsOnTheRecordThatItsLineShowed) {
    const struct {
        const char* change;
        int line;
        std::optional<int> lineNow;
    } cases[] = {
        {"delete 2", 6, 5},
        {"append 100 M      6", 8, 9},
        {"delete 8", 8, {}},
        {"key 8 M     30", 8, {}},
    };
    const struct {
        const char* name;
        void (*press)(HWND, std::optional<POINT>);
        TWBrowse::ClickAction TWBrowse::*clicked;
        bool isFocusElsewhere = false;
        bool isWindowInactive = false;
    } presses[] = {
        {"left", user::Click, &TWBrowse::bLClicked},
        {"right", user::RightClick, &TWBrowse::bRClicked},
        {"double", user::DoubleClick, nullptr},
        {"left, with the focus elsewhere", user::Click, &TWBrowse::bLClicked, true},
        {"right, with the focus elsewhere", user::RightClick, &TWBrowse::bRClicked, true},
        {"left, into an inactive window", user::Click, &TWBrowse::bLClicked, false, true}};
    for (const auto& [change, line, lineNow] : cases) {
        for (const auto& [name, press, clicked, isFocusElsewhere, isWindowInactive] : presses) {
            SCOPED_TRACE(std::string(name) + ", " + change);
            OpenShared(20, 5);
            std::vector<int> acted;
            const auto act = [&](auto&&...) { acted.push_back(SourceRow()); };
            clicked ? void(grid->*clicked = act) : void(grid->bLDblClick = act);
            // The click gives the grid the focus, after it or, when it activates the grid's window,
            // before it.
            TButton* elsewhere = nullptr;
            if (isFocusElsewhere) {
                elsewhere = &TButton::New(window, {.nCol = 600});
                elsewhere->SetFocus();
            }
            std::shared_ptr<TWindow> other;
            if (isWindowInactive) {
                other = TWindow::New({.aRect = RECT{720, 40, 920, 200}, .cCaption = "Other"});
                TButton::New(other, {.nCol = 10});
                other->Activate();
                user::AwaitWindow("Other");
            }
            Change(change);
            press(grid->hWnd, At(20, line - 1));  // there is no header
            if (other) other->End();
            if (std::string_view(name) == "left") {
                Screenshot(window->hWnd, "grid-click-" + std::to_string(line) + '-' +
                                             std::to_string(lineNow.value_or(0)));
            }
            EXPECT_EQ(GetFocus(), grid->hWnd);
            if (lineNow) {
                EXPECT_THAT(acted, testing::ElementsAre(line));
                EXPECT_EQ(SourceRow(), line);
                EXPECT_EQ(grid->nRowPos, *lineNow);
            } else {
                EXPECT_THAT(acted, testing::IsEmpty());
                EXPECT_EQ(SourceRow(), 5);
                EXPECT_EQ(grid->nRowPos, 5);
            }
            ExpectInStep();
            if (elsewhere) elsewhere->End();
        }
    }
}

// The change comes between the two presses of a double click, after the first has selected row 7.
// The double click acts on that row, if it is still shown.
TEST_F(GridBesideAStation, ADoubleClickActsOnTheRecordThatItsFirstPressSelected) {
    const std::pair<const char*, bool> cases[] = {
        {"delete 2", true}, {"delete 7", false}, {"key 7 Z      7", false}};
    for (const auto& [change, acts] : cases) {
        SCOPED_TRACE(change);
        OpenShared(20, 5);
        grid->bLClicked = [this, change](auto&&...) { Change(change); };
        std::vector<int> acted;
        grid->bLDblClick = [&](auto&&...) { acted.push_back(SourceRow()); };
        user::DoubleClick(grid->hWnd, At(20, 6));  // line 7, since there is no header
        EXPECT_EQ(acted, acts ? std::vector{7} : std::vector<int>{});
        ExpectInStep();
    }
}

// The other station reaches the table through a link of the host to this folder.
TEST_F(GridBesideAStation, EnterFollowsAStationThatWorksThroughALink) {
    const HostLink link("linked", ".");
    OpenShared(20, 5, "linked");
    Change("delete 5");
    std::vector<int> handed;
    grid->bLDblClick = [&](auto&&...) { handed.push_back(SourceRow()); };
    user::Press(VK_RETURN);
    EXPECT_THAT(handed, testing::ElementsAre(6));
    ExpectInStep();
}

// The grid follows the table when the editor takes the focus, but the caller stores into the record
// that the editor was opened on.
TEST_F(GridBesideAStation, TheEditorLeavesTheTableOnTheRecordThatItEdited) {
    for (const char* change : {"delete 5", "key 5 M     12", "key 5 Z      5"}) {
        SCOPED_TRACE(change);
        OpenShared(20, 5);
        std::optional<std::string> text;
        user::Drive([&] { text = grid->EditColumn(); },
                    [&] {
                        user::WaitUntil([] { return WindowClassName(GetFocus()) == "EDIT"; },
                                        "the cell editor");
                        Change(change);
                        user::Press(VK_RETURN);
                    });
        EXPECT_EQ(text, "Row 5");
        EXPECT_EQ(SourceRow(), 5);
    }
}

TEST_F(GridBesideAStation, APaintKeepsTheRecordAndReportsOneThatVanished) {
    OpenShared(20, 5);
    Change("key 16 M      2");
    grid->Refresh();
    UpdateWindow(grid->hWnd);
    EXPECT_EQ(SourceRow(), 5);
    EXPECT_EQ(changes, 0) << "the current record is the same";
    ExpectInStep();

    Change("delete 5");
    grid->Refresh();
    UpdateWindow(grid->hWnd);
    EXPECT_EQ(SourceRow(), 6);
    EXPECT_EQ(told, 6);
    ExpectInStep();
}

// The count that the grid's moves rest on stays after a change that cannot alter it, and yields to
// the next that can.
TEST_F(GridBesideAStation, AChangeOfNoKeyKeepsTheCountUntilADeletion) {
    OpenShared(20, 5);
    Change("touch 7");
    user::Press(VK_DOWN);
    EXPECT_EQ(Position(), std::pair(6, 6));
    EXPECT_EQ(grid->oVScroll->nMax, 20);
    ExpectInStep();

    Change("delete 2");
    user::Press(VK_DOWN);
    EXPECT_EQ(SourceRow(), 7);
    EXPECT_EQ(grid->oVScroll->GetPos(), 6);
    EXPECT_EQ(grid->oVScroll->nMax, 19);
    ExpectInStep();
}

// Where only deletion marks changed the grid's next move reads them again, and where a key changed
// as well it reads the order again too. The rows keep their order by row until the key moves 8.
TEST_F(GridBesideAStation, DeletionsAndRecallsAreTakenInWithTheKeysBesideThem) {
    OpenShared(20, 5);
    MoveAfterEach({
        {{"delete 2"}, 6, 5, 19},
        {{"recall 2"}, 7, 7, 20},
        {{"delete 4", "key 8 M      0"}, 9, 8, 19},
        {{"recall 4", "delete 1"}, 10, 9, 19},
    });
}

// Appends and new keys elsewhere, in the scope and out of it, each followed by a move, which counts
// just as a fresh open of the table does. The station finds first the record of row 15 that lies
// outside the scope, and which comes before row 1 in the file.
TEST_F(GridBesideAStation, AppendsAndKeysElsewhereAreTakenInByTheNextMove) {
    OpenShared(20, 5);
    MoveAfterEach({
        {{"append 21 M      3"}, 6, 7, 21},
        {{"key 10 A      0"}, 7, 8, 20},
        {{"append 22 Z      0"}, 8, 9, 20},
        {{"append 23 M      0", "key 15 M      1"}, 9, 12, 22},
    });
}

TEST_F(GridBesideAStation, HomeFindsTheRowsOfATableThatWasEmpty) {
    OpenShared(0, 0);
    Change("append 7 M      7");
    Change("append 3 M      3");
    user::Press(VK_HOME);
    EXPECT_EQ(SourceRow(), 3);
    EXPECT_EQ(told, 3);
    ExpectInStep();
}

}  // namespace
}  // namespace ze
