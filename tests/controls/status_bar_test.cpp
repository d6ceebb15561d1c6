#include "controls/status_bar.h"

#include "runtime/date.h"
#include "support/window_fixture.h"

namespace ze {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

constexpr COLORREF kInk = RGB(200, 0, 0);

class StatusBar : public WindowTest {
protected:
    StatusBar() {
        window->Show();
        SetForegroundWindow(window->hWnd);
        user::AwaitWindow("Status");
        user::Hover(window->hWnd);
    }

    static Pixels Painted(const TMsgBar& bar) {
        user::Settle();
        return Pixels(bar.hWnd);
    }

    std::shared_ptr<TWindow> window =
        TWindow::New({.aRect = RECT{100, 100, 600, 300}, .cCaption = "Status"});
};

TEST_F(StatusBar, DocksAtTheBottomWithItsItemsAtTheRight) {
    EXPECT_EQ(GETMSGBARDEFAULT(), nullptr);
    auto& bar = TMsgBar::New(
        window, {.cMsg = "Ready", .lClock = true, .lDate = true, .lKbd = true, .l2007 = true});
    EXPECT_EQ(GETMSGBARDEFAULT(), &bar);
    Screenshot(window->hWnd, "status_bar");

    const int height = GETTEXTHEIGHT(ClientDc(window->hWnd).get()) + 8;
    const auto margins = [&] {
        const RECT rect = RectInParent(bar.hWnd);
        const RECT area = window->GetCliRect();
        return std::array{rect.left, area.bottom - rect.top, rect.right - area.right,
                          rect.bottom - area.bottom};
    };
    EXPECT_EQ(bar.nHeight(), height);
    EXPECT_THAT(margins(), ElementsAre(-1, height, 2, 1));
    window->SetSize(400, 150);
    EXPECT_THAT(margins(), ElementsAre(-1, height, 1, 1));

    std::vector<std::string> texts;
    int end = bar.aItems[0]->nLeft() - 4;
    for (const auto& item : bar.aItems) {
        texts.push_back(item->cMsg);
        EXPECT_EQ(item->nLeft(), end + 4);
        EXPECT_EQ(item->bAction != nullptr, texts.size() > 2);
        end = item->nLeft() + item->nWidth;
    }
    EXPECT_EQ(end, bar.nRight - 11);
    EXPECT_THAT(texts, ElementsAre("Num", "Caps", SizeIs(DTOC(DATE()).size()), SizeIs(8)));
    EXPECT_EQ(Painted(bar).at(1, 0), RGB(254, 254, 255));
    EXPECT_EQ(Painted(bar).at(1, (height - 1) / 2), RGB(212, 219, 237));
}

TEST_F(StatusBar, ABlankMessageShowsTheDefaultAndALongOneSparesTheItems) {
    auto& bar = TMsgBar::New(window, {.cMsg = "Ready", .nClrFore = kInk});
    const auto& item = TMsgItem::New({.nWidth = 100});
    const Pixels ready = Painted(bar);
    EXPECT_GT(ready.Count(kInk), 0);

    window->SetMsg(std::string(300, 'H'));
    const Pixels full = Painted(bar);
    EXPECT_GT(full.Count(kInk), ready.Count(kInk));
    for (int x = item.nLeft(); x < full.width(); ++x) ASSERT_EQ(full.at(x, 9), ready.at(x, 9));
    Screenshot(window->hWnd, "status_bar_inset");

    window->SetMsg("  ");
    EXPECT_TRUE(Painted(bar) == ready);
}

TEST_F(StatusBar, TheTimerKeepsTheClockAndTheLockKeysUpToDate) {
    auto& bar = TMsgBar::New(window, {.lKbd = true, .nClrFore = kInk});
    const int unlit = Painted(bar).Count(kInk);
    user::Press(VK_CAPITAL);
    user::WaitUntil([&] { return Pixels(bar.hWnd).Count(kInk) > unlit; }, "Caps to light up");
    user::Press(VK_CAPITAL);
    user::WaitUntil([&] { return Pixels(bar.hWnd).Count(kInk) == unlit; }, "Caps to go out");

    bar.ClockOn();
    const std::string before = bar.aItems.back()->cMsg;
    user::WaitUntil([&] { return bar.aItems.back()->cMsg != before; }, "the next second");
}

TEST_F(StatusBar, AnItemWithAnActionTakesClicksInsideItsEdges) {
    auto& bar = TMsgBar::New(window, {});
    std::vector<int> clicks;
    const int left =
        TMsgItem::New({.nWidth = 50, .bAction = [&](int, int nCol) { clicks.push_back(nCol); }})
            .nLeft();
    const HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);
    const std::pair<POINT, bool> points[] = {{{left - 2, 10}, false},
                                             {{left - 1, 6}, true},
                                             {{left + 9, 5}, false},
                                             {{left + 43, 10}, true},
                                             {{left + 44, 10}, false}};
    for (const auto& [point, inside] : points) {
        user::Click(bar.hWnd, point);
        EXPECT_EQ(GetCursor() == hand, inside) << point.x - left;
    }
    EXPECT_THAT(clicks, ElementsAre(left - 1, left + 43));
}

}  // namespace
}  // namespace ze
