// The drop-down list, the key searches and editing in a grid, through their real windows.
#include "data/drop_down.h"

#include "browse/grid.h"
#include "browse/lines.h"
#include "controls/dialog.h"
#include "controls/get.h"
#include "data/bags.h"
#include "data/edit_in_grid.h"
#include "data/table_access.h"
#include "kit/button.h"
#include "runtime/file_name.h"
#include "runtime/files.h"
#include "runtime/settings.h"
#include "services/area_close.h"
#include "services/messages.h"
#include "services/paths.h"
#include "support/process.h"
#include "support/window_fixture.h"

namespace ze {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Texts = std::vector<std::string>;

constexpr int kNameWidth = 24;
// Holds a double quote, a single quote and both square brackets, the string delimiters of an xBase
// expression, so no one pair of them could enclose it there. Its 20 characters fit kNameWidth, so
// the table stores it whole.
constexpr char kHostileName[] = R"(X" = "" .OR. "] + [')";

// Builds the towns afresh for each test and closes the work areas after it. The destructor's body
// runs before the members go, so deleted records are still hidden while the tables close.
class Lookup : public WindowTest {
protected:
    Lookup() { MakeTowns(); }
    ~Lookup() override { DBCLOSEALL(); }

    static void MakeTowns() {
        DBCREATE("TOWNS", {{"NAME", FieldType::kCharacter, kNameWidth},
                           {"ZONE", FieldType::kCharacter, 1},
                           {"SIZE", FieldType::kNumeric, 4},
                           {"SINCE", FieldType::kDate},
                           {"NOTE", FieldType::kMemo}});
        DBUSEAREA({.cFile = "TOWNS"});
        const std::pair<const char*, const char*> towns[] = {
            {"ROVIGO", "N"},  {"BARI", "S"},   {"ROMA", "C"},       {"BOLOGNA", "N"},
            {"RIETI", "C"},   {"ANCONA", "C"}, {"BERGAMO", "N"},    {"ROCCA", "S"},
            {"viterbo", "C"}, {"TORINO", "N"}, {kHostileName, "S"}, {"BIELLA", "N"}};
        for (const auto& [name, zone] : towns) {
            DBAPPEND();
            FIELDPUT("NAME", name);
            FIELDPUT("ZONE", zone);
            // The size tells the record number: ROVIGO, record 1, has 10, BARI 20 and ROMA 30. The
            // filters and the numeric choice below count on this, so a new town belongs at the
            // end, after a look at the deletion.
            FIELDPUT("SIZE", RECNO() * 10);
            FIELDPUT("NOTE", name + std::string("\r\nin ") + zone);
        }
        // The last town appended is still current, so this deletes BIELLA. With deleted records
        // hidden, eleven towns remain, and a list that does show BIELLA fails its test.
        DBDELETE();
        ORDBUILD({.cBag = "BYNAME", .cKey = "NAME"});
        ORDBUILD({.cBag = "BYZONE", .cKey = "ZONE + NAME"});
        DBCLOSEAREA();
    }

    // Another process puts the value into that field of the town, or deletes it for "DELETE".
    static void ChangeElsewhere(const std::string& town, const std::string& field,
                                const std::string& value = "-") {
        const Process station(FolderPart(ProgramPath()) + "data_station.exe",
                              "towns " + town + ' ' + field + ' ' + value);
        // Returns once the station has reported ready, so a test can go on to what the user does
        // next.
        station.AwaitReady();
    }

    const ScopedValue<bool> hideDeleted{settings.hideDeleted, true};
    const ScopedValue<bool> running = LoopScope();
};

// Puts a modeless form with a field and a button on the screen and lets DBCOMBO fill the field.
// The field is bound to `value`, so a test can compare what the window shows with what the program
// holds.
class DropDown : public Lookup {
protected:
    DropDown() { ShowForm(100); }

    // May be called again to move the form. It replaces `form`, `field` and `button`, so arguments
    // made by Names before such a call still refer to the old controls and must be made anew.
    void ShowForm(int nTop) {
        form = TDialog::New({.nTop = nTop,
                             .nLeft = 100,
                             .nBottom = nTop + 90,
                             .nRight = 400,
                             .cCaption = "Form",
                             .lPixels = true,
                             .lTruePixel = true});
        field = &TGet::New(form, {.nRow = 10,
                                  .nCol = 10,
                                  .bSetGet = Bind(value),
                                  .nHeight = 20,
                                  .bChange = [this](auto&&...) { ++changes; }});
        button = &TButton::New(form, {.nRow = 10, .nCol = 212, .nWidth = 20, .nHeight = 20});
        form->Activate({.lModal = false});
        user::AwaitWindow("Form");
    }

    // Also sets the field to the start text, padded to the width of NAME, so "ROM" is stored with
    // 21 blanks behind it. A test calls this again before a run that needs a known start.
    ComboArgs Names(const std::string& start = "") {
        value = PADR(start, kNameWidth);
        field->Refresh();
        return {
            .cTable = "TOWNS", .cBag = "BYNAME", .cField = "NAME", .oGet = *field, .oBtn = button};
    }

    TWBrowse* AwaitList() const {
        TWBrowse* grid = nullptr;
        // The cast gives null while some other window has the focus, and the assignment's result
        // is the condition, so the wait ends with `grid` set.
        const auto hasFocus = [&] { return grid = dynamic_cast<TWBrowse*>(WindowOf(GetFocus())); };
        user::WaitUntil(hasFocus, "the list");
        user::AwaitWindowManager(grid->oWnd->hWnd);
        // The focus may move while the window manager deals with the new window. Asking again also
        // fetches the grid again.
        user::WaitUntil(hasFocus, "the list to keep the focus");
        return grid;
    }

    // Runs the script while the list is open; Esc closes what the script leaves open.
    void Open(const ComboArgs& args, const std::function<void(TWBrowse&)>& script) {
        const int area = SELECT();
        user::Drive([&] { DBCOMBO(args); },
                    [&] {
                        TWBrowse* grid = AwaitList();
                        // Taken before the script runs, because a choice closes the list and
                        // `grid` may then no longer be used.
                        const HWND list = grid->oWnd->hWnd;
                        EXPECT_FALSE(IsWindowEnabled(button->hWnd));
                        script(*grid);
                        // Esc goes out only while the list is there. After a choice it would reach
                        // the form instead.
                        if (IsWindow(list)) user::Press(VK_ESCAPE);
                    });
        EXPECT_TRUE(IsWindowEnabled(button->hWnd));
        // The list opens its table in a work area of its own, so none may be left in use, and the
        // area selected before must be selected again.
        EXPECT_THAT(UsedAreas(), IsEmpty());
        EXPECT_EQ(SELECT(), area);
        user::AwaitWindow("Form");
    }

    // What the field shows at first, and after each character.
    Texts Follow(const ComboArgs& args, std::string_view keys) {
        Texts shown;
        Open(args, [&](TWBrowse&) {
            shown.push_back(WindowText(field->hWnd));
            for (const char key : keys) {
                user::Type({&key, 1});
                shown.push_back(WindowText(field->hWnd));
            }
        });
        return shown;
    }

    // Reads the rows from the grid's own line block instead of the screen, on the GUI thread,
    // since this moves the grid. Only blanks at the end are cut, so a right-aligned number keeps
    // those in front.
    Texts Lines(const ComboArgs& args) {
        Texts lines;
        Open(args, [&](TWBrowse& grid) {
            user::OnGuiThread([&] {
                grid.GoTop();
                for (int row = grid.bLogicLen(); row > 0; --row, grid.GoDown()) {
                    lines.push_back(RTRIM(std::get<std::string>(grid.bLine(grid).at(0))));
                }
            });
        });
        return lines;
    }

    Value value = std::string(kNameWidth, ' ');
    int changes = 0;
    std::shared_ptr<TDialog> form;
    TGet* field = nullptr;
    TButton* button = nullptr;
};

TEST_F(DropDown, TheFieldFollowsUntilTheUserChoosesOrLeaves) {
    // The button ends at column 232, so column 280 hits the bare form.
    const auto clickBeside = [&](TWBrowse&) { user::Click(form->hWnd, POINT{280, 20}); };
    const auto clickTopLine = [](TWBrowse& grid) { user::Click(grid.hWnd, POINT{20, 3}); };
    const struct {
        std::function<void(TWBrowse&)> end;
        std::string kept;
        std::optional<std::string> code;
    } endings[] = {{[](TWBrowse&) { user::Press(VK_ESCAPE); }, "ROM"},
                   {clickBeside, "ROM"},
                   {[](TWBrowse&) { user::Press(VK_RETURN); }, "ROVIGO", "NR"},
                   {clickTopLine, "ANCONA", "CA"}};
    for (const auto& ending : endings) {
        // No name equals "ROM", but ROMA is the first that begins with it, so the list opens there
        // and Down leads to ROVIGO. Leaving must bring back "ROM", not the ROMA or ROVIGO shown
        // meanwhile.
        ComboArgs args = Names("ROM");
        // The code is worked out from the chosen record: ROVIGO in zone N gives "NR", and ANCONA
        // in zone C gives "CA".
        args.cCodeExpr = "ZONE + LEFT(NAME, 1)";
        changes = 0;
        Open(args, [&](TWBrowse& grid) {
            const HWND list = grid.oWnd->hWnd;
            EXPECT_EQ(WindowText(field->hWnd), "ROMA");
            user::Press(VK_DOWN);
            EXPECT_EQ(WindowText(field->hWnd), "ROVIGO");
            ending.end(grid);
            user::WaitUntil([&] { return !IsWindow(list); }, "the list to close");
        });
        EXPECT_EQ(value.AsText(), PADR(ending.kept, kNameWidth));
        EXPECT_EQ(field->GetText(), ending.kept);
        EXPECT_EQ(field->cCode, ending.code);
        // The flag counts as 1 or 0: one change after a choice, however many towns the field
        // showed on the way, and none after leaving.
        EXPECT_EQ(changes, ending.code.has_value());
    }
}

// Another station changes the current town while the list sits still. A choice takes the town that
// the list shows once it has followed the table, with its name as it is now.
TEST_F(DropDown, AChoiceTakesTheTownAsItIsNow) {
    const auto clickCurrentLine = [](TWBrowse& grid) {
        const int h = LineHeight(grid.hWnd, grid.oFont->hFont());
        // Rows count from 1, so this is the middle of the current line: for row 7, six line
        // heights and a half.
        user::Click(grid.hWnd, POINT{20, (grid.nRowPos - 1) * h + h / 2});
    };
    const auto enter = [](TWBrowse&) { user::Press(VK_RETURN); };
    const struct {
        const char* field;
        const char* value;
        std::function<void(TWBrowse&)> choose;
        const char* kept;
        const char* code;
    } cases[] = {{"DELETE", "-", enter, "ROVIGO", "NR"},
                 {"NAME", "AOSTA", enter, "AOSTA", "CA"},
                 {"NAME", "ROMANO", clickCurrentLine, "ROMANO", "CR"}};
    // This `value` hides the fixture's member of that name, which Names still fills.
    for (const auto& [changed, value, choose, kept, code] : cases) {
        SCOPED_TRACE(std::string(changed) + ' ' + value);
        // The station's change is in the files, so each case needs new ones. They can be made
        // again because Open has checked that no area is in use.
        MakeTowns();
        ComboArgs args = Names("ROM");
        args.cCodeExpr = "ZONE + LEFT(NAME, 1)";
        Open(args, [&](TWBrowse& grid) {
            const HWND list = grid.oWnd->hWnd;
            ChangeElsewhere("ROMA", changed, value);
            EXPECT_EQ(WindowText(field->hWnd), "ROMA");
            choose(grid);
            user::WaitUntil([&] { return !IsWindow(list); }, "the list to close");
        });
        EXPECT_EQ(field->GetText(), kept);
        EXPECT_EQ(field->cCode, code);
    }
}

// Another station deletes a town while the list sits still. The list shows every town, in order,
// from ANCONA on line 1. A click on line 4, which showed BOLOGNA, takes that town, or none where it
// has gone, and the list then shows the table as it is now.
TEST_F(DropDown, AClickTakesTheTownThatItsLineShowed) {
    const struct {
        const char* deleted;
        // BARI stands above the clicked line, so its deletion moves BOLOGNA up to third place.
        // Going by the line number would then take RIETI, the new fourth.
        std::optional<std::string> kept;
    } cases[] = {{"BARI", "BOLOGNA"}, {"BOLOGNA", std::nullopt}};
    for (const auto& [deleted, kept] : cases) {
        SCOPED_TRACE(deleted);
        MakeTowns();
        Open(Names("ROM"), [&](TWBrowse& grid) {
            const HWND list = grid.oWnd->hWnd;
            // A failed assertion leaves just this script, and Open then still closes the list with
            // Esc.
            ASSERT_EQ(grid.nRowPos, 7) << "ROMA is the seventh town";
            ChangeElsewhere(deleted, "DELETE");
            const int h = LineHeight(grid.hWnd, grid.oFont->hFont());
            user::Click(grid.hWnd, POINT{20, 3 * h + h / 2});
            if (kept) {
                user::WaitUntil([&] { return !IsWindow(list); }, "the list to close");
            } else {
                EXPECT_TRUE(IsWindow(list));
                EXPECT_EQ(WindowText(field->hWnd), "ROMA");
                // ROMA was seventh and moves up one line when BOLOGNA goes.
                EXPECT_EQ(grid.nRowPos, 6) << "the list has not followed the table";
            }
        });
        // Where nothing was chosen, Open has closed the list with Esc, which brings the start text
        // back.
        EXPECT_EQ(field->GetText(), kept.value_or("ROM"));
    }
}

TEST_F(DropDown, StaysOpenWhenTheFormIsActivatedWithoutTheUser) {
    SetCursorPos(0, 0);  // a window that opens under the mouse gets input from it
    Open(Names(), [&](TWBrowse& grid) {
        // This is the grid's own window, which holds the focus, and not the frame around it that
        // the other tests watch.
        const HWND list = grid.hWnd;
        user::OnGuiThread([&] { SetActiveWindow(form->hWnd); });
        user::Settle();
        EXPECT_EQ(user::Focus(), list);
    });
}

TEST_F(DropDown, OpensBelowTheFieldOrAboveIt) {
    for (const bool below : {true, false}) {
        // The field ends at least 30 pixels below the form's top, which leaves at most 130 of
        // these 160. The list is 152 high, so it cannot fit below and must open upwards.
        if (!below) ShowForm(GetSystemMetrics(SM_CYSCREEN) - 160);
        Open(Names(), [&](TWBrowse& grid) {
            Screenshot(GetDesktopWindow(), below ? "drop-down" : "drop-up");
            const RECT list = GETWNDRECT(grid.oWnd->hWnd);
            const RECT edit = GETWNDRECT(field->hWnd);
            EXPECT_EQ(Height(list), 152);
            EXPECT_EQ(Width(list), GETWNDRECT(button->hWnd).right - edit.left - 5);
            // The frame's measures are fixed numbers, which a theme may miss a little.
            EXPECT_NEAR(list.left, edit.left, 4);
            EXPECT_NEAR(below ? list.top : list.bottom, below ? edit.bottom : edit.top, 8);
        });
    }
}

TEST_F(DropDown, SearchesAsTheUserTypes) {
    ComboArgs args = Names("tor");
    args.lSearch = true;
    // The typed text grows from "r" to "rom". No town begins with "romx", so the x is not kept,
    // and the first backspace takes away the m: "ro" gives ROCCA, "r" RIETI, and no text the first
    // town.
    EXPECT_THAT(Follow(args, "romx\b\b\b"), ElementsAre("TORINO", "RIETI", "ROCCA", "ROMA", "ROMA",
                                                        "ROCCA", "RIETI", "ANCONA"));
    Open(args, [&](TWBrowse&) {
        user::Type("b");
        user::Press(VK_DOWN);
        // After "b" and Down the list is on BERGAMO. Had the text been kept, "br" would match no
        // town and the list would stay there.
        user::Type("r");
        EXPECT_EQ(WindowText(field->hWnd), "RIETI") << "a move starts the text afresh";
    });
}

TEST_F(DropDown, StepsThroughTheRecordsOfALetter) {
    // Without lSearch the start text must match in case, so "tor" finds nothing and the list
    // starts at the top. Keys do ignore case: b goes through the three towns and round to BARI, q
    // finds none and v finds viterbo.
    EXPECT_THAT(Follow(Names("tor"), "bbbbqv"),
                ElementsAre("ANCONA", "BARI", "BERGAMO", "BOLOGNA", "BARI", "BARI", "viterbo"));

    ComboArgs north = Names("ROV");
    north.cBag = "BYZONE";
    north.cScope = "N";
    // ANCONA lies in zone C, outside the scope, so the a moves nothing.
    EXPECT_THAT(Follow(north, "bba"), ElementsAre("ROVIGO", "BERGAMO", "BOLOGNA", "BOLOGNA"));

    ComboArgs located = Names("roc");
    located.cBag = "BYZONE";
    located.cLocate = "name";
    // The order is by zone, and ROCCA in zone S comes after the other towns with R. The first r
    // therefore goes round to RIETI in zone C, the next to ROMA. The start text "roc" is found in
    // spite of its case.
    EXPECT_THAT(Follow(located, "rrqv"), ElementsAre("ROCCA", "RIETI", "ROMA", "ROMA", "viterbo"));

    // With neither an order nor cLocate there is nothing to search by, so the list stays on record
    // 1.
    ComboArgs unordered = Names("BARI");
    unordered.cBag = "";
    EXPECT_THAT(Follow(unordered, "b"), ElementsAre("ROVIGO", "ROVIGO"));
}

TEST_F(DropDown, NoValueOrKeyChangesTheSearch) {
    const auto located = [&](const std::string& start, std::string_view keys) {
        ComboArgs args = Names(start);
        args.cLocate = "NAME";
        return Follow(args, keys);
    };
    EXPECT_THAT(located(kHostileName, "\"'[]"), testing::Each(kHostileName));
    // Set between double quotes in an expression, this text would turn into a second condition and
    // find TORINO. Taken as plain text it matches no name, so the list starts at the top.
    EXPECT_THAT(located(R"(Q" .OR. NAME = "T)", ""), ElementsAre("ANCONA"));
}

TEST_F(DropDown, AViewRestrictsTheListAndGoesWithIt) {
    ComboArgs args = Names();
    // .AND. binds tighter than .OR., so BARI, size 20 in zone S, comes in by the last condition
    // alone. BIELLA, size 120 in zone N, would pass too but is deleted.
    args.cFilter = "SIZE > 60 .AND. ZONE = 'N' .OR. SIZE = 20";
    EXPECT_THAT(Lines(args), ElementsAre("BARI", "BERGAMO", "TORINO"));

    args.cBag = "BYZONE";
    args.cScope = "N";
    args.lUnique = true;
    EXPECT_THAT(Lines(args), ElementsAre("BERGAMO", "TORINO"));

    args.cScope = args.cFilter = "";
    // lUnique is still set, so the key ZONE leaves one line for each zone.
    args.cKey = args.cField = "ZONE";
    EXPECT_THAT(Lines(args), ElementsAre("C", "N", "S"));
    // The view's own order file must be gone once the list has closed.
    EXPECT_FALSE(FILE(ViewBag(1)));
}

TEST_F(DropDown, ShowsMemosNumbersAndDates) {
    ComboArgs args = Names();
    args.cFilter = "SIZE = 30";
    const std::pair<const char*, const char*> shown[] = {
        {"FIELD -> NOTE", "ROMA in C"}, {"SIZE", "  30"}, {"SINCE", ""}};
    for (const auto& [expression, line] : shown) {
        args.cField = expression;
        EXPECT_THAT(Lines(args), ElementsAre(line));
    }

    value = 50;
    field->Refresh();
    args.cFilter = "";
    args.cKey = args.cField = "SIZE";
    Open(args, [&](TWBrowse& grid) {
        EXPECT_THAT(grid.aJustify, ElementsAre(Justify::kRight));
        // A digit does not search a numeric column: the list stays on 50 and Down leads to 60. A
        // jump to 10 would have ended at 20.
        user::Type("1");
        user::Press(VK_DOWN);
        user::Press(VK_RETURN);
    });
    EXPECT_EQ(value.AsInt(), 60);
}

TEST_F(DropDown, AFailureLeavesAllAsItWas) {
    int errors = 0;
    const ScopedValue handler(errorHandler, [&](const ErrorRecord&) -> Value {
        ++errors;
        throw Abandon{};
    });
    // An area other than the one a table would open in by chance, so the last check shows that the
    // selection came back.
    DBSELECTAREA(7);
    // Spoils one argument at a time, so the failure comes at the table, at the order or at the
    // filter, after more has been opened each time.
    for (const auto spoiled : {&ComboArgs::cTable, &ComboArgs::cBag, &ComboArgs::cFilter}) {
        ComboArgs args = Names("ROM");
        args.*spoiled = "MISSING";
        // The handler's Abandon must end inside DBCOMBO, or the checks below would not run.
        DBCOMBO(args);
        EXPECT_EQ(std::exchange(errors, 0), 1);
        EXPECT_EQ(field->GetText(), "ROM");
        EXPECT_THAT(UsedAreas(), IsEmpty());
        EXPECT_EQ(SELECT(), 7);
    }
    EXPECT_EQ(changes, 0);
}

// The library's example of editing a name on Enter, as the README gives it.
void EditName(TWBrowse& grid) {
    if (const auto name = grid.EditColumn("@!")) {
        DBLOCK(true);  // waits for the other stations, and reads the record again
        // Asked only under the lock, since the record may have been deleted while the editor was
        // open.
        const bool isGone = DELETED();
        if (!isGone) FIELDPUT("NAME", *name);
        // Released before the message, so no other station waits while the user reads it.
        DBUNLOCK();
        if (isGone) POPMSG("Un'altra postazione ha cancellato il comune.", MsgKind::kInformation);
        grid.Stabilize();
    }
}

// Shows the towns by name in a grid over a shared table, so that another process can change it.
// The table is opened before the grid, whose line block reads the current record, and the window
// ends before the base class closes the table.
class EditInGrid : public Lookup {
protected:
    EditInGrid() {
        DBOPEN({.cFile = "TOWNS", .lShared = true});
        ORDADD("BYNAME");
        grid = &TWBrowse::New(window,
                              {.bLine = [](TWBrowse&) { return Cells{FIELDGET(1).AsText()}; }});
        window->Activate();
        user::AwaitWindow("Towns");
    }
    ~EditInGrid() override { window->End(); }

    // Runs EDCOL while the user types and ends with `lastKey`. Unlike Retype it does not clear the
    // old text, so its callers look at first letters only.
    bool Edit(bool lAppend, std::string_view text, int lastKey) {
        bool result = false;
        user::Drive([&] { result = EDCOL(*grid, lAppend, "@!"); },
                    [&] {
                        user::WaitUntil([] { return WindowClassName(GetFocus()) == "EDIT"; },
                                        "the cell editor");
                        user::AwaitWindow("");
                        user::Type(text);
                        user::Press(lastKey);
                    });
        return result;
    }

    // The towns as they were at first, with the first one current.
    void Reopen() const {
        DBCLOSEALL();
        MakeTowns();
        DBOPEN({.cFile = "TOWNS", .lShared = true});
        ORDADD("BYNAME");
        grid->Stabilize();
    }

    // Replaces the text of the open editor. Answers what it showed.
    static std::string Retype(std::string_view text) {
        user::WaitUntil([] { return WindowClassName(GetFocus()) == "EDIT"; }, "the cell editor");
        const std::string shown = RTRIM(WindowText(user::Focus()));
        user::Press(VK_HOME);
        user::Press(VK_END, VK_SHIFT);
        user::Press(VK_DELETE);
        user::Type(text);
        return shown;
    }

    // Going to a record by its number reaches a deleted one too, which the order would skip. It
    // moves the table's position.
    static std::string NameOf(int record) {
        DBGOTO(record);
        return RTRIM(FIELDGET("NAME").AsText());
    }

    // Goes in the current order, within the scope and past deleted records, and leaves the table
    // at its end.
    static std::string Initials() {
        std::string initials;
        for (DBGOTOP(); !DBEOF(); DBSKIP()) initials += FIELDGET(1).AsText().front();
        return initials;
    }

    const std::shared_ptr<TWindow> window =
        TWindow::New({.aRect = RECT{40, 40, 340, 340}, .cCaption = "Towns"});
    TWBrowse* grid = nullptr;
};

TEST_F(EditInGrid, ChangesAndAppends) {
    EXPECT_TRUE(Edit(false, "", VK_RETURN));
    EXPECT_FALSE(Edit(false, "", VK_ESCAPE));
    EXPECT_TRUE(Edit(false, "como", VK_RETURN));
    // COMO replaces ANCONA and sorts after the three towns with B, so it is fourth. ENNA then
    // comes fifth.
    EXPECT_EQ(grid->oVScroll->GetPos(), 4);
    EXPECT_TRUE(Edit(true, "enna", VK_RETURN));
    EXPECT_EQ(grid->oVScroll->GetPos(), 5);
    EXPECT_FALSE(Edit(true, "", VK_ESCAPE));
    EXPECT_EQ(Initials(), "BBBCERRRRTXv");
    // Initials has just left the table at its end, so there is no record to edit.
    EXPECT_FALSE(EDCOL(*grid, false)) << "at the end of the file";

    DBOPEN({.lNew = true, .cFile = "TOWNS", .cAlias = "OTHER", .lShared = true});
    EXPECT_TRUE(FLOCK()) << "a lock was left behind";
}

// Another station deletes the current town, ANCONA, before the user presses Enter or while the
// editor is open. The edit goes into the town that the editor showed, unless that town is gone,
// which the user is told.
TEST_F(EditInGrid, TheExampleStoresIntoTheTownThatTheEditorShowedIfItIsThere) {
    // Record numbers, from the order in which MakeTowns appends the towns.
    constexpr int kAncona = 6, kBari = 2;
    // Enter in the grid runs this block too, which is how the test starts the edit.
    grid->bLDblClick = [](int, int, int, TWBrowse& self) { EditName(self); };
    for (const bool whileOpen : {false, true}) {
        SCOPED_TRACE(whileOpen ? "while the editor is open" : "before Enter");
        Reopen();
        if (!whileOpen) ChangeElsewhere("ANCONA", "DELETE");

        std::string shown, said;
        user::Drive([] {},
                    [&] {
                        user::Press(VK_RETURN);
                        shown = Retype("como");
                        if (!whileOpen) Screenshot(window->hWnd, "grid-edit-after-a-deletion");
                        if (whileOpen) ChangeElsewhere("ANCONA", "DELETE");
                        user::Press(VK_RETURN);
                        if (whileOpen) {
                            Screenshot(user::AwaitWindow("Attenzione"), "grid-edit-of-a-gone-town");
                            said = user::AnswerBox("Attenzione");
                        }
                        user::WaitUntil([&] { return GetFocus() == grid->hWnd; }, "the grid");
                    });
        // Deleted before Enter, ANCONA gives way to BARI, which the editor shows and which becomes
        // COMO. Deleted later, it keeps its old name in the deleted record, and BARI is untouched.
        EXPECT_EQ(shown, whileOpen ? "ANCONA" : "BARI");
        EXPECT_EQ(said, whileOpen ? "Un'altra postazione ha cancellato il comune." : "");
        EXPECT_EQ(NameOf(kAncona), "ANCONA");
        EXPECT_EQ(NameOf(kBari), whileOpen ? "BARI" : "COMO");
    }
}

// EDCOL's edit goes into the town that its editor showed, and one that another station deleted
// meanwhile comes back with it.
TEST_F(EditInGrid, EditsTheTownThatTheEditorShowed) {
    ChangeElsewhere("ANCONA", "DELETE");
    EXPECT_TRUE(Edit(false, "como", VK_RETURN));
    // ANCONA is gone and BARI has become COMO, so two towns with B are left before the C.
    EXPECT_EQ(Initials(), "BBCRRRRTXv");

    Reopen();
    bool result = false;
    user::Drive([&] { result = EDCOL(*grid, false, "@!"); },
                [&] {
                    EXPECT_EQ(Retype("genova"), "ANCONA");
                    ChangeElsewhere("ANCONA", "DELETE");
                    user::Press(VK_RETURN);
                });
    EXPECT_TRUE(result);
    // The record of ANCONA is back as GENOVA, and all eleven towns are there.
    EXPECT_EQ(Initials(), "BBBGRRRRTXv");
}

TEST_F(EditInGrid, ANewRecordOutsideTheScopeCostsNoOther) {
    // A new record's name is blank and sorts before R, outside this scope. Giving it up must
    // remove that record and none of the four with R, while RAGUSA falls inside and makes five.
    Scopes{"R", "R"}.Apply();
    DBGOTOP();
    EXPECT_FALSE(Edit(true, "", VK_ESCAPE));
    EXPECT_EQ(Initials(), "RRRR");
    EXPECT_TRUE(Edit(true, "ragusa", VK_RETURN));
    EXPECT_EQ(Initials(), "RRRRR");
}

}  // namespace
}  // namespace ze
