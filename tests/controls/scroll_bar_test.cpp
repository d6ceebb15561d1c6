#include "controls/scroll_bar.h"

#include "fields_fixture.h"

namespace ze {
namespace {

using testing::ElementsAre;
using testing::Pair;

using ScrollBar = FieldsTest;

TEST_F(ScrollBar, ClicksMoveAControlAndThenTellItsOwner) {
    std::string events;
    const auto note = [&](char event) { return [&events, event] { events += event; }; };
    auto& bar = TScrollBar::ReDefine(dialog, {.nId = kScrollBar,
                                              .nMin = 3,
                                              .nMax = 10,
                                              .nPgStep = 5,
                                              .bGoUp = note('u'),
                                              .bGoDown = note('d'),
                                              .bPageUp = note('U'),
                                              .bPageDown = note('D')});
    Open();
    const int last = bar.nWidth() - 1;
    const int arrow = GetSystemMetrics(SM_CXHSCROLL);
    std::vector<int> positions;
    for (const int x : {4, last - 4, last - arrow - 4, last - arrow - 4, last - 4, arrow + 4, 4}) {
        user::Click(bar.hWnd, POINT{x, 5});
        positions.push_back(bar.GetPos());
    }
    EXPECT_EQ(events, "udDDdUu");
    EXPECT_THAT(positions, ElementsAre(3, 4, 9, 10, 10, 5, 4));
    EXPECT_EQ(bar.SetPos(7), 4);
}

TEST_F(ScrollBar, ADialogsOwnBarReportsADragBeyond16Bits) {
    dialog = TDialog::New(
        {.nBottom = 20, .cCaption = "Fields", .nStyle = WS_POPUP | WS_CAPTION | WS_VSCROLL});
    Open();
    ASSERT_TRUE(dialog->oVScroll);
    EXPECT_FALSE(dialog->oHScroll);
    TScrollBar& bar = *dialog->oVScroll;
    EXPECT_THAT(bar.GetRange(), Pair(1, 2));

    bar.SetRange(1, 100'000);
    int tracked = 0;
    int released = 0;
    bar.bTrack = [&](int) { tracked = GETSCROLLINFOPOS(dialog->hWnd, SB_VERT); };
    bar.bPos = [&](int nPos) { released = nPos; };
    const RECT area = dialog->GetCliRect();
    const int arrow = GetSystemMetrics(SM_CYVSCROLL);
    user::Drag(dialog->hWnd, {area.right + 8, arrow + 3}, {area.right + 8, area.bottom - arrow});
    EXPECT_GT(tracked, 90'000);
    EXPECT_EQ(released, LOWORD(tracked));
    EXPECT_EQ(bar.GetPos(), 1) << "only a callback moves the thumb";
}

TEST_F(ScrollBar, WithNothingToScrollOnlyTheVerticalBarStays) {
    const auto window = TWindow::New({.nStyle = WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL});
    for (const bool vertical : {true, false}) {
        TScrollBar::WinNew(*window, {.nMin = 0, .nMax = 0, .lVertical = vertical})->SetPage(5);
    }
    EXPECT_EQ(GetWindowLongA(window->hWnd, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), WS_VSCROLL);
}

TEST_F(ScrollBar, IsPlacedInCellsOrPixels) {
    const auto placed = [&](const TScrollBar::Args& args) {
        const RECT rect = RectInParent(TScrollBar::New(owner, args).hWnd);
        return std::vector<int>{rect.top, rect.left, Width(rect), Height(rect)};
    };
    EXPECT_THAT(placed({.nRow = 2, .nCol = 3}), ElementsAre(28, 24, 16, 100));
    EXPECT_THAT(placed({.nRow = 2, .nCol = 3, .lVertical = false, .lPixel = true}),
                ElementsAre(2, 3, 100, 17));
}

}  // namespace
}  // namespace ze
