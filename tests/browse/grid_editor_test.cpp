#include "browse/grid_fixture.h"

namespace ze {
namespace {

using testing::ElementsAre;

class GridEditor : public GridTest {
protected:
    void OpenCities(std::vector<std::string> aHeaders, std::vector<int> aColSizes) {
        const auto line = [this](TWBrowse&) {
            return Cells{"Roma      ", mark.get(), "Lazio     ", "Italia    "};
        };
        Open(5, {.nWidth = 300, .bLine = line, .aHeaders = aHeaders, .aColSizes = aColSizes});
        StandAt(3, 3);
    }

    // The script gets the pop-up's window.
    std::optional<std::string> Edit(const std::function<void(HWND)>& script) {
        std::optional<std::string> result;
        user::Drive([&] { result = grid->EditColumn("@!"); },
                    [&] {
                        user::WaitUntil([] { return WindowClassName(GetFocus()) == "EDIT"; },
                                        "the cell editor");
                        script(user::AwaitWindow(""));
                    });
        return result;
    }

    // The pop-up's left and top in the grid's client area, and its width and height.
    std::vector<int> PlaceOfEditor() {
        RECT place{};
        Edit([&](HWND popup) {
            place = GETWNDRECT(popup);
            user::Press(VK_ESCAPE);
        });
        POINT corner{place.left, place.top};
        ScreenToClient(grid->hWnd, &corner);
        return {corner.x, corner.y, Width(place), Height(place)};
    }

    const UniqueBitmap mark = SolidBitmap(8, 8, kBlack);
};

TEST_F(GridEditor, EnterConfirmsAnyTextButABlankOne) {
    OpenCities({"Comune", "", "Regione"}, {120, 30, 100});
    const auto text = Edit([&](HWND popup) {
        Screenshot(window->hWnd, "grid-editor");
        user::Press(VK_HOME);
        user::Press(VK_END, VK_SHIFT);
        user::Press(VK_DELETE);
        user::Press(VK_RETURN);
        user::AnswerBox("Attenzione");
        EXPECT_EQ(user::AwaitWindow(""), popup);
        user::Type("bari");
        user::Press(VK_RETURN);
    });
    EXPECT_EQ(text, "BARI      ");
    EXPECT_EQ(Position(), std::pair(3, 3));
}

TEST_F(GridEditor, CancellingAsksOnlyAfterAChange) {
    OpenCities({}, {120});
    EXPECT_EQ(Edit([](HWND popup) { user::Click(Children(popup).at(2)); }), std::nullopt);
    EXPECT_EQ(Edit([](HWND popup) {
                  user::Type("x");
                  user::Press(VK_ESCAPE);
                  EXPECT_EQ(user::AnswerBox("A", IDNO), "Annullo le modifiche?");
                  user::AwaitWindow("");
                  user::Click(Children(popup).at(1));
              }),
              "X         ");
}

TEST_F(GridEditor, OnlyATextCanBeEdited) {
    OpenCities({}, {50, 50, 50, 50, 50});
    for (const int column : {2, 5}) {
        grid->nColAct = column;
        EXPECT_EQ(grid->EditColumn(), std::nullopt);
    }
}

TEST_F(GridEditor, LiesOverTheCellWhichItFirstBringsIntoView) {
    OpenCities({}, {120});
    const int h = lineHeight;
    EXPECT_THAT(PlaceOfEditor(), ElementsAre(1, 2 * h + 1, 300 - 18 - 4, h - 1));

    OpenCities({"A", "B", "C", "D", "E"}, {100, 90, 80, 110, 50});
    grid->nColPos = 4;
    grid->nColAct = 3;
    EXPECT_THAT(PlaceOfEditor(), ElementsAre(1, 3 * h + 2, 79, h - 1));
    EXPECT_EQ(grid->nColPos, 3);

    grid->nFreeze = 1;
    grid->nColPos = 1;
    grid->nColAct = 4;
    EXPECT_THAT(PlaceOfEditor(), ElementsAre(101, 3 * h + 2, 109, h - 1));
}

}  // namespace
}  // namespace ze
