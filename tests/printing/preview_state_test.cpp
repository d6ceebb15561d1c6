/*
 * Works through the arithmetic of a print preview without a window: how a page is fitted to an
 * area, how far zooming enlarges it and how keys and clicks move the view. A state is laid out
 * once for the whole page before it is zoomed, as that first area fixes the zoom's scale. The keys
 * then change the page or the origin, and CheckKey answers whether anything has to be drawn again.
 */
#include "printing/preview_state.h"

#include <gmock/gmock.h>

namespace ze {
namespace {

using testing::FieldsAre;

constexpr SIZE kPortrait{4800, 6000};
constexpr SIZE kArea{1200, 600};

PreviewState Opened(SIZE page = kPortrait) {
    PreviewState state{.page = page, .nPages = 12};
    state.Layout(kArea);
    return state;
}

PreviewState Zoomed(SIZE area, SIZE page = kPortrait) {
    // The first layout, in Opened, uses kArea; the area given here comes second and does not alter
    // the scale.
    PreviewState state = Opened(page);
    state.lZoom = true;
    state.Layout(area);
    return state;
}

TEST(PreviewState, FitsTheWholePageAndCentresIt) {
    PreviewState state = Opened();
    // The height decides: 600 / 6000 makes the page 480 wide, and (1200 - 480) / 2 = 360 is left
    // on either side.
    EXPECT_THAT(state.Layout(kArea), FieldsAre(360, 0, 840, 600));
    EXPECT_THAT(state.view, FieldsAre(0, 0, 4800, 6000, 480, 600));
    // Here the width decides: 302 / 4800 of 6000 is 377.5. The edges are cut to 111 and 488, while
    // the view's height is rounded to 378.
    EXPECT_THAT(state.Layout({302, 600}), FieldsAre(0, 111, 302, 488));
    EXPECT_THAT(state.view, FieldsAre(0, 0, 4800, 6000, 302, 378));
    // A negative width counts as 0, and the height is at least 1.
    EXPECT_THAT(state.Layout({-5, 0}), FieldsAre(0, 0, 0, 1));
}

TEST(PreviewState, ZoomsToTheScaleOfTheFirstArea) {
    // The page's width fills the first area, so a pixel stands for 4800 / 1200 = 4 units, and an
    // area of 300 by 200 shows 1200 by 800.
    EXPECT_THAT(Zoomed(kArea).view, FieldsAre(0, 0, 4800, 2400, 1200, 600));
    EXPECT_THAT(Zoomed({300, 200}).view, FieldsAre(0, 0, 1200, 800, 300, 200));
    // A page wider than it is high is enlarged by a further 1.4.
    EXPECT_DOUBLE_EQ(Zoomed(kArea, {4800, 3000}).view.nWidth, 4800 / 1.4);

    PreviewState widerThanThePage = Zoomed({1500, 600});
    widerThanThePage.CheckKey(kRecheck);
    // The view is 1500 * 4 = 6000 wide, more than the page, so the limit of the origin, 4800 -
    // 6000, is negative.
    EXPECT_EQ(widerThanThePage.view.nXOrig, -1200);
}

TEST(PreviewState, ZoomsOnAPointAsFarAsTheEdgesAllow) {
    const auto originAfterClick = [](int row, int column) {
        PreviewState state = Zoomed({300, 200});
        state.CenterOn(Opened().PointAt(row, column));
        state.CheckKey(kRecheck);
        return std::pair(state.view.nXOrig, state.view.nYOrig);
    };
    // The whole page is drawn at a tenth, so the click means 2400 across and 3000 down. Less half
    // of the view, 600 and 400, that gives the origin. Near the far corner the limits are 4800 -
    // 1200 = 3600 and 6000 - 800 = 5200.
    EXPECT_THAT(originAfterClick(300, 240), FieldsAre(1800, 2600));
    EXPECT_THAT(originAfterClick(5, 5), FieldsAre(0, 0));
    EXPECT_THAT(originAfterClick(599, 479), FieldsAre(3600, 5200));
}

struct Step {
    int key;
    bool changes;
    int page;
    double x = 0;
    double y = 0;
};

// Takes the state by value and carries it from step to step, so an expected place depends on all
// the keys before it.
void Walk(PreviewState state, std::initializer_list<Step> steps) {
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "step " << &step - steps.begin());
        EXPECT_EQ(state.CheckKey(step.key), step.changes);
        EXPECT_THAT(std::tuple(state.nPage, state.view.nXOrig, state.view.nYOrig),
                    FieldsAre(step.page, step.x, step.y));
    }
}

TEST(PreviewState, KeysTurnTheWholePages) {
    // Without zoom the arrows do nothing, and Home and End go to the first and last page. A
    // recheck asks for drawing although the page stays the same.
    Walk(Opened(), {{VK_HOME, false, 1},
                    {VK_PRIOR, false, 1},
                    {VK_DOWN, false, 1},
                    {VK_RIGHT, false, 1},
                    {VK_NEXT, true, 2},
                    {VK_END, true, 12},
                    {VK_NEXT, false, 12},
                    {VK_PRIOR, true, 11},
                    {kRecheck, true, 11},
                    {'A', false, 11},
                    {VK_HOME, true, 1}});
}

TEST(PreviewState, KeysMoveTheZoomedView) {
    // The view is 4640 by 800, so the origin can reach 160 across and 5200 down. An arrow moves it
    // by 100, or by the 60 that remain, and answers false at the edge. Home and End now move
    // within the page, and turning it keeps the origin.
    Walk(Zoomed({1160, 200}), {{VK_UP, false, 1},
                               {VK_LEFT, false, 1},
                               {VK_DOWN, true, 1, 0, 100},
                               {VK_RIGHT, true, 1, 100, 100},
                               {VK_RIGHT, true, 1, 160, 100},
                               {VK_RIGHT, false, 1, 160, 100},
                               {VK_NEXT, true, 2, 160, 100},
                               {VK_END, true, 2, 160, 5200},
                               {VK_DOWN, false, 2, 160, 5200},
                               {VK_UP, true, 2, 160, 5100},
                               {VK_LEFT, true, 2, 60, 5100},
                               {VK_HOME, true, 2, 60, 0}});
}

}  // namespace
}  // namespace ze
