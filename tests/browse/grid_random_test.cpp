// A long seeded run of input over every source, of several lengths and in several styles. A
// table is shared with another station, which changes it between the grid's steps.
#include <random>

#include "browse/grid_fixture.h"
#include "browse/other_station.h"

namespace ze {
namespace {

constexpr int kStepsPerGrid = 150;

class GridAtRandom : public GridTest, public testing::WithParamInterface<Source> {
protected:
    int Below(int limit) { return static_cast<int>(random_() % limit); }

    // Each bit of `style` switches one thing on.
    void OpenStyled(int rowCount, unsigned style) {
        station_.reset();  // the table is made anew
        const auto has = [style](int bit) { return (style >> bit & 1) != 0; };
        TWBrowse::Args args{.nWidth = 260,
                            .bLine = [this](TWBrowse&) { return Line(); },
                            .aColSizes = {40, 30, 1, 90, 280, 70, 60}};
        if (has(0)) args.aHeaders = {"Row", "Mark", "Hidden", "Text", "Wide", "Square", "None"};
        args.bChange = [this](TWBrowse&) { told_ = Identity(); };
        Open(rowCount, args, GetParam());
        if (source == Source::kTable) {
            ShareTable();
            station_.emplace(static_cast<unsigned>(rowCount) * 31 + 7);
        }
        // Wine takes longer to draw a scroll bar than all the rest of a step takes.
        grid->oVScroll->lReDraw = grid->oHScroll->lReDraw = false;
        grid->aJustify = {Justify::kRight, Justify::kCenter, Justify::kLeft, Justify::kWrap};
        grid->lCellStyle = has(1);
        grid->lCellLines = !has(2);
        grid->lCellColor = has(3);
        grid->nFreeze = has(4) ? 2 : 0;
        grid->hBkgBmp = has(5) ? picture_.get() : nullptr;
        grid->nClrPane = [this](int nCol, int) {
            return RGB(255, 255 - nCol * 9, SourceRow() * 40);
        };
        grid->Stabilize();
    }

    // Keys, clicks and wheel turns are sent straight to the window, which allows far more steps.
    std::string Step() {
        const RECT client = grid->GetCliRect();
        const int kind = Below(50);
        if (kind < 28) {
            constexpr int kKeys[] = {VK_UP,    VK_UP,   VK_UP,   VK_DOWN, VK_DOWN, VK_DOWN,
                                     VK_PRIOR, VK_NEXT, VK_HOME, VK_END,  VK_LEFT, VK_RIGHT};
            const int key = kKeys[Below(std::size(kKeys))];
            grid->SendMsg(WM_KEYDOWN, key);
            return "key " + std::to_string(key);
        }
        if (kind < 38) {
            const int x = Below(client.right);
            grid->SendMsg(Below(2) ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, 0,
                          MAKELPARAM(x, Below(client.bottom)));
            return "click";
        }
        if (kind < 44) {
            const int keys = Below(4) ? 0 : MK_MBUTTON;
            grid->SendMsg(WM_MOUSEWHEEL, MAKEWPARAM(keys, Below(2) ? WHEEL_DELTA : -WHEEL_DELTA));
            return "wheel";
        }
        if (kind < 47) {
            const int bar = Below(3) ? SB_VERT : SB_HORZ;
            user::DragThumb(grid->hWnd, bar, Below(11) / 10.0);
            return "thumb";
        }
        const int width = 120 + Below(400);
        grid->SetSize(width, 30 + Below(330));
        UpdateWindow(grid->hWnd);
        return "resize";
    }

    // Sometimes, between two steps.
    void MaybeChange() {
        if (station_ && Below(3) == 0) station_->Change();
    }

    void Check() {
        const Pixels left(grid->hWnd);
        const int record = Identity();
        drawn.clear();
        grid->Refresh();
        UpdateWindow(grid->hWnd);
        ASSERT_TRUE(Pixels(grid->hWnd) == left) << "a full paint draws something else";
        ASSERT_EQ(Identity(), record) << "a paint moved the source";
        ASSERT_EQ(told_, record) << "bChange was not told of the current row";

        ASSERT_EQ(grid->oHScroll->GetPos(), grid->lCellStyle ? grid->nColAct : grid->nColPos);
        ASSERT_GE(grid->nRowPos, 1);
        ASSERT_LE(grid->nRowPos, std::max(1, grid->nRowCount()));
        ASSERT_EQ(grid->oVScroll->nMax, grid->bLogicLen());
        if (grid->bLogicLen() == 0) {
            ASSERT_TRUE(drawn.empty());
            return;
        }
        ASSERT_EQ(grid->oVScroll->GetPos(), Row());
        ASSERT_LE(grid->nRowPos, Row());
        ASSERT_EQ(drawn.at(grid->nRowPos - 1), record);
        ASSERT_EQ(drawn.back(), record);
    }

private:
    // The table's rows stay in the order of their numbers only as long as no one else changes it.
    int Row() const {
        if (source != Source::kTable) return SourceRow();
        const AreaScope inTable("ROWS");
        return ORDKEYNO();
    }

    // What tells one row from another, also when it moves: a table's record number.
    int Identity() const {
        if (source != Source::kTable) return grid->bLogicLen() > 0 ? SourceRow() : 0;
        const AreaScope inTable("ROWS");
        return DBEOF() ? 0 : RECNO();
    }

    // One cell short, and with a bitmap that is too large for its cell. The key shows where a
    // row's place in the order has come from.
    Cells Line() {
        drawn.push_back(Identity());
        const int row = SourceRow();
        Cells cells{std::to_string(row),
                    row % 3 ? nullptr : picture_.get(),
                    "hidden",
                    std::string(row % 17, 'w') + " and more",
                    "wide",
                    std::to_string(row * row)};
        if (source == Source::kTable) {
            const AreaScope inTable("ROWS");
            cells[4] = FIELDGET("KEY").AsText();
        }
        return cells;
    }

    std::mt19937 random_{20240 + static_cast<unsigned>(GetParam())};
    const UniqueBitmap picture_ = SolidBitmap(36, 24, RGB(90, 160, 90));
    std::optional<OtherStation> station_;
    int told_ = 0;  // the row on which `bChange` was last evaluated
};

TEST_P(GridAtRandom, PositionsAgreeAndPartialRedrawsMatchAFullPaint) {
    const struct {
        int rows;
        unsigned style;
    } grids[] = {{0, 0b000011},  {1, 0b000000},  {6, 0b001011},   {12, 0b010110},
                 {30, 0b000001}, {30, 0b111011}, {400, 0b011111}, {400, 0b000100}};
    for (const auto& [rows, style] : grids) {
        OpenStyled(rows, style);
        for (int step = 1; step <= kStepsPerGrid; ++step) {
            ASSERT_NO_FATAL_FAILURE(MaybeChange());
            const std::string what = Step();
            ASSERT_NO_FATAL_FAILURE(Check())
                << rows << " rows, style " << style << ", step " << step << ": " << what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, GridAtRandom,
                         testing::Values(Source::kArray, Source::kTable, Source::kRecordSet));

}  // namespace
}  // namespace ze
