#include "browse/grid_fixture.h"

namespace ze {
namespace {

using testing::ElementsAre;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kYellow = RGB(255, 255, 200);
constexpr COLORREF kGrey = RGB(128, 128, 128);

class GridPainting : public GridTest {
protected:
    // The left, top, right and bottom pixel that have the colour.
    std::vector<int> Extent(COLORREF color) const {
        const Pixels pixels(grid->hWnd);
        std::vector<int> box{INT_MAX, INT_MAX, -1, -1};
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                if (pixels.at(x, y) != color) continue;
                box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), y};
            }
        }
        return box;
    }
};

TEST_F(GridPainting, TheHeaderHasFramesAGradientAndTheOrderMark) {
    Open(2, {.aHeaders = {"", " "}, .aColSizes = {60, 60}}).nColOrder = 2;
    grid->DrawHeader();
    const int h = lineHeight;
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const struct {
        int x, y;
        COLORREF color;
    } marks[] = {
        {59, 0, kBlack},        {59, h, kBlack},
        {119, 5, kBlack},       {30, h, kBlack},
        {60, 5, light},         {90, 0, light},
        {118, 5, shadow},       {90, h - 1, shadow},
        {109, 4, kGrey},        {115, 4, kGrey},
        {112, 10, kWhite},      {150, 0, 0xF4E6DB},
        {150, h / 3, 0xEDD9C9}, {150, h, GetSysColor(COLOR_WINDOW)},
    };
    const Pixels pixels(grid->hWnd);
    for (const auto& [x, y, color] : marks) EXPECT_EQ(pixels.at(x, y), color) << x << "," << y;
    EXPECT_NE(pixels.at(49, 4), kGrey);
}

TEST_F(GridPainting, TheSelectionFillsItsCellsBetweenTheGridLines) {
    const auto blank = [](TWBrowse&) { return Cells(); };
    Open(3, {.bLine = blank, .aColSizes = {60, 1, 50}}).nClrBackFocus = kRed;
    const int h = lineHeight;
    grid->GoDown();
    EXPECT_THAT(Extent(kRed), ElementsAre(0, h, 108, 2 * h - 2));
    EXPECT_THAT(Extent(GetSysColor(COLOR_BTNSHADOW)), ElementsAre(0, 0, 109, 3 * h - 1));

    grid->aHeaders = {"A", "B", "C"};
    grid->lCellStyle = true;
    grid->nColAct = 3;
    grid->DrawBrowse();
    EXPECT_THAT(Extent(kRed), ElementsAre(60, 2 * h + 1, 108, 3 * h - 1));

    grid->lCellLines = false;
    grid->DrawBrowse();
    EXPECT_THAT(Extent(kRed), ElementsAre(60, 2 * h + 1, 109, 3 * h - 1));

    window->oCtlFocus = nullptr;
    window->SetFocus();
    EXPECT_EQ(Pixels(grid->hWnd).at(70, 2 * h + 5), kGrey);
}

TEST_F(GridPainting, JustificationPlacesBitmapsAndTexts) {
    const UniqueBitmap square = SolidBitmap(10, 10, kRed);
    Cell cell;
    Open(1,
         {.bLine = [&](TWBrowse&) { return Cells{cell}; }, .aHeaders = {" "}, .aColSizes = {60}});
    grid->nClrForeFocus = kRed;
    grid->bFont = [](int) { return TFont::New({.cFaceName = "Arial", .lBold = true}); };
    const auto leftOf = [&](const Cell& value) {
        cell = value;
        std::vector<int> lefts;
        for (const auto how : {Justify::kLeft, Justify::kCenter, Justify::kRight, Justify::kWrap}) {
            grid->aJustify = {how};
            grid->DrawSelect();
            lefts.push_back(Extent(kRed)[0]);
        }
        return lefts;
    };
    EXPECT_THAT(leftOf(square.get()), ElementsAre(1, 24, 48, 24));
    EXPECT_EQ(Extent(kRed)[1], lineHeight + (lineHeight - 10) / 2 + 1);

    const std::vector<int> bare = leftOf("H");
    const std::vector<int> padded = leftOf("  H     ");
    EXPECT_TRUE(bare[0] < 6 && bare[1] > 20 && bare[1] < 30 && bare[2] > 45 && bare[2] < 57);
    EXPECT_THAT(padded, ElementsAre(testing::Gt(bare[0]), bare[1], bare[2], padded[0]));

    // Titles are always trimmed, and never wrapped.
    grid->aHeaders = {"  H     "};
    grid->nClrForeFocus = kBlack;
    grid->nClrForeHead = kRed;
    std::vector<int> titles;
    for (const auto how : {Justify::kLeft, Justify::kCenter, Justify::kRight, Justify::kWrap}) {
        grid->aJustify = {how};
        grid->DrawBrowse();
        titles.push_back(Extent(kRed)[0]);
        EXPECT_LT(Extent(kRed)[3], lineHeight);
    }
    EXPECT_THAT(titles, ElementsAre(bare[0], bare[1], bare[2], bare[0]));
}

TEST_F(GridPainting, FrozenColumnsStayWhereTheOthersScrollAndAreClickedWhereDrawn) {
    const COLORREF kBlue = RGB(0, 0, 255);
    const COLORREF kPurple = RGB(160, 0, 160);
    const COLORREF colours[] = {kRed, kGreen, kYellow, kBlue, kPurple};
    Open(3, {.aHeaders = {"A", "B", "C", "D", "E"}, .aColSizes = {60, 50, 1, 60, 70}});
    grid->nFreeze = 1;
    grid->lCellColor = true;
    grid->nClrPane = [&](int nCol, int) { return colours[nCol - 1]; };
    user::Press(VK_RIGHT);
    ASSERT_EQ(grid->nColPos, 2);
    Screenshot(grid->hWnd, "grid-frozen");

    // Column 2 is scrolled out of view, column 3 is hidden, and column 4 follows the frozen one.
    const int y = 2 * lineHeight + lineHeight / 2;
    const Pixels pixels(grid->hWnd);
    EXPECT_EQ(pixels.at(50, y), kRed);
    EXPECT_EQ(pixels.at(90, y), kBlue);
    EXPECT_EQ(pixels.at(150, y), kPurple);
    EXPECT_NE(pixels.at(59, y), kGreen);

    grid->lCellStyle = true;
    user::Click(grid->hWnd, At(90, 2));
    EXPECT_EQ(grid->nColAct, 4);
    user::Click(grid->hWnd, At(30, 3));
    EXPECT_EQ(grid->nColAct, 1);
    EXPECT_EQ(Position(), std::pair(3, 3));
}

TEST_F(GridPainting, FunctionsChooseColoursByRowOrByCell) {
    Open(5, {.aHeaders = {"A", "B"}, .aColSizes = {60, 60}});
    const int h = lineHeight;
    grid->nClrPane = [this] { return grid->nAt == 3 ? kRed : kYellow; };
    grid->DrawBrowse();
    EXPECT_THAT(Extent(kRed), ElementsAre(0, 3 * h + 1, 118, 4 * h - 1));

    grid->lCellColor = true;
    grid->nClrPane = [](int nCol, int nLine) {
        return nCol == 2 && nLine == 4 ? std::optional(kRed) : std::nullopt;
    };
    grid->DrawBrowse();
    EXPECT_THAT(Extent(kRed), ElementsAre(60, 4 * h + 1, 118, 5 * h - 1));

    const UniqueBitmap background = SolidBitmap(2, 2, kGreen);
    const ScopedValue shown(grid->hBkgBmp, background.get());
    grid->DrawBrowse();
    EXPECT_THAT(Extent(kRed), ElementsAre(60, 4 * h + 1, 118, 5 * h - 1));
    EXPECT_THAT(Extent(kGreen), ElementsAre(0, h + 1, 178, testing::Gt(10 * h)));
    EXPECT_EQ(Pixels(grid->hWnd).at(90, 3 * h + 5), kGreen);
    Screenshot(grid->hWnd, "grid-background");
}

}  // namespace
}  // namespace ze
