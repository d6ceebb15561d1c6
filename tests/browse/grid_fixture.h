// A window with a grid over numbered rows, which may come from any of the three sources.
#pragma once

#include "browse/fake_record_set.h"
#include "browse/grid.h"
#include "browse/lines.h"
#include "kit/bitmap.h"
#include "runtime/settings.h"
#include "runtime/text.h"
#include "support/window_fixture.h"
#include "tables/orders.h"
#include "tables/work_areas.h"

namespace ze {

enum class Source { kArray, kTable, kRecordSet };

inline UniqueBitmap SolidBitmap(int width, int height, COLORREF color) {
    const RGBQUAD pixel{GetBValue(color), GetGValue(color), GetRValue(color), 0};
    return BitmapFromDib({width, height, std::vector(static_cast<size_t>(width) * height, pixel)});
}

class GridTest : public WindowTest {
protected:
    GridTest() {
        window->Activate();
        user::AwaitWindow("Grid");
    }
    ~GridTest() override {
        window->End();
        DBCLOSEALL();
    }

    // The grid has the focus, and room for just so many lines.
    TWBrowse& Open(int rowCount, TWBrowse::Args args = {}, Source from = Source::kArray,
                   int lines = 10) {
        if (grid) grid->End();
        if (!args.bLine) {
            args.bLine = [this](TWBrowse&) {
                drawn.push_back(SourceRow());
                return Cells{"Row " + std::to_string(drawn.back())};
            };
        }
        args.cAlias = "";
        grid = &TWBrowse::New(window, args);
        Connect(from, rowCount);
        grid->Stabilize();
        lineHeight = LineHeight(grid->hWnd, grid->oFont->hFont());
        grid->SetSize(args.nWidth, grid->nHeight() + (lines - grid->nRowCount()) * lineHeight);
        user::Settle();
        return *grid;
    }

    // The number of the row on which the source itself stands.
    int SourceRow() const {
        if (source == Source::kArray) return grid->nAt;
        if (source == Source::kRecordSet) return recordSet.position;
        const AreaScope inTable("ROWS");
        return FIELDGET("ROW").AsInt();
    }

    void StandAt(int row, int line) {
        grid->Skip(row - SourceRow());
        grid->Stabilize();
        grid->nRowPos = line;
        grid->DrawBrowse();
    }

    // The source's row and the screen line. The scroll bar must agree.
    std::pair<int, int> Position() const {
        EXPECT_EQ(grid->oVScroll->GetPos(), SourceRow());
        return {SourceRow(), grid->nRowPos};
    }

    // Opens the table again, shared, for another station to change it too.
    static void ShareTable() {
        DBSELECTAREA("ROWS");
        DBCLOSEAREA();
        DBUSEAREA({.cFile = "ROWS", .lShared = true});
        ORDLISTADD("ROWS");
        ORDSCOPE(Scope::kTop, "M");
        ORDSCOPE(Scope::kBottom, "M");
        DBGOTOP();
        DBSELECTAREA(0);
    }

    // Inside a data line of a grid that has a header.
    POINT At(int x, int line) const { return {x, line * lineHeight + lineHeight / 2}; }

    const ScopedValue<bool> hideDeleted{settings.hideDeleted, true};
    const ScopedValue<bool> running = LoopScope();
    std::vector<char> array;
    FakeRecordSet recordSet;
    std::vector<int> drawn;  // the rows that `bLine` was asked for
    const std::shared_ptr<TWindow> window =
        TWindow::New({.aRect = RECT{40, 40, 700, 560}, .cCaption = "Grid"});
    TWBrowse* grid = nullptr;
    Source source = Source::kArray;
    int lineHeight = 0;

private:
    void Connect(Source from, int rowCount) {
        source = from;
        if (source == Source::kArray) {
            array.resize(rowCount);
            grid->SetArray(array);
        } else if (source == Source::kRecordSet) {
            recordSet.count = rowCount;
            recordSet.position = 1;
            grid->SetADO(recordSet);
        } else {
            MakeTable(rowCount);
            grid->cAlias = "ROWS";
        }
    }

    // The rows lie backwards in the file, among deleted records and records outside the scope.
    // Another work area is left selected.
    static void MakeTable(int rowCount) {
        DBCLOSEALL();
        DBCREATE("ROWS", {{"KEY", FieldType::kCharacter, 8}, {"ROW", FieldType::kNumeric, 7}});
        DBUSEAREA({.cFile = "ROWS"});
        const auto add = [](char group, int row) {
            DBAPPEND();
            FIELDPUT("KEY", group + PADL(std::to_string(row), 7));
            FIELDPUT("ROW", row);
        };
        for (int row = rowCount; row >= 0; --row) {
            if (row > 0) add('M', row);
            if (row % 3 != 0) continue;
            add(row % 2 ? 'A' : 'Z', row);
            add('M', row);
            DBDELETE();
        }
        ORDCREATE({.cBag = "ROWS", .cKey = "KEY"});
        ORDSCOPE(Scope::kTop, "M");
        ORDSCOPE(Scope::kBottom, "M");
        DBGOTOP();
        DBSELECTAREA(0);
    }
};

}  // namespace ze
