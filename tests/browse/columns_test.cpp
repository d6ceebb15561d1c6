#include "browse/columns.h"

#include <gmock/gmock.h>

namespace ze {
namespace {

using testing::ElementsAre;

std::vector<int> ColumnsAt(const Columns& columns, std::vector<int> positions) {
    for (int& x : positions) x = columns.ColumnAt(x);
    return positions;
}

TEST(Columns, EndWithTheOneThatReachesTheUsableWidth) {
    const Columns columns({100, 100, 100}, 0, 1, 179);
    EXPECT_THAT(columns.Shown(), ElementsAre(ShownColumn{1, 1, 100}, ShownColumn{2, 101, 200}));
    EXPECT_TRUE(columns.IsVisible(1));
    EXPECT_FALSE(columns.IsVisible(2));
}

TEST(Columns, AHiddenOneTakesNoRoomButCountsForTheMouse) {
    EXPECT_THAT(ColumnsAt({{50, 50}, 0, 1, 179}, {0, 1, 48, 49, 98, 99}),
                ElementsAre(0, 1, 1, 2, 2, 0));
    const Columns columns({50, 1, 50}, 0, 1, 179);
    EXPECT_THAT(columns.Shown(), ElementsAre(ShownColumn{1, 1, 50}, ShownColumn{3, 51, 100}));
    EXPECT_THAT(ColumnsAt(columns, {49, 50, 99, 100}), ElementsAre(2, 3, 3, 0));
}

TEST(Columns, FrozenOnesStayWhileTheOthersScroll) {
    const Columns columns({30, 1, 70, 70, 40, 90, 60}, 2, 3, 170);
    EXPECT_THAT(columns.Shown(), ElementsAre(ShownColumn{1, 1, 30}, ShownColumn{5, 31, 70},
                                             ShownColumn{6, 71, 160}, ShownColumn{7, 161, 220}));
    EXPECT_THAT(ColumnsAt(columns, {28, 29, 68, 69, 165}), ElementsAre(1, 5, 5, 6, 7));

    std::vector<int> visible, positions;
    for (int column = 1; column <= 7; ++column) {
        if (columns.IsVisible(column)) visible.push_back(column);
        positions.push_back(columns.PositionShowing(column));
    }
    EXPECT_THAT(visible, ElementsAre(1, 2, 5, 6));
    EXPECT_THAT(positions, ElementsAre(3, 3, 1, 2, 3, 3, 5));
}

TEST(Columns, OneWiderThanTheWindowIsShownFromItsBeginning) {
    EXPECT_EQ(Columns({300, 300}, 0, 1, 179).PositionShowing(2), 2);
    EXPECT_EQ(Columns({300, 300}, 0, 2, 179).PositionShowing(1), 1);
}

}  // namespace
}  // namespace ze
