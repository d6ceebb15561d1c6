/*
 * Puts bitmap buttons on a bar, straight in a window and in a dialog, works them with simulated
 * mouse and keys, and judges them by the pixels they show. The fixture writes the bitmap files,
 * shows a window with a bar and leaves the mouse on the window before a test adds its buttons.
 * Extent turns the pixels of a window into the edges of one colour, while Note gathers the calls
 * of actions in the string events. Settle or WaitUntil stands before a reading that depends on
 * painting still to come.
 */
#include "controls/bitmap_button.h"

#include "controls/dialog.h"
#include "kit/bitmap.h"
#include "support/bitmap_file.h"
#include "support/window_fixture.h"

namespace ze {
namespace {

using testing::ElementsAre;

// The left, top, right and bottom of the pixels that have the colour, the last two excluded.
std::array<int, 4> Extent(const TWindow& window, COLORREF color) {
    const Pixels pixels(window.hWnd);
    // UnionRect ignores an empty rectangle, so the first matching pixel replaces this one whole;
    // with no match the result stays 0, 0, 0, 0.
    RECT all{};
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const RECT pixel{x, y, x + 1, y + 1};
            if (pixels.at(x, y) == color) UnionRect(&all, &all, &pixel);
        }
    }
    return {all.left, all.top, all.right, all.bottom};
}

class BitmapButton : public WindowTest {
protected:
    BitmapButton() {
        WriteKeyedBitmap("red.bmp", {28, 25}, kRed);
        WriteKeyedBitmap("blue.bmp", {28, 25}, kBlue);
        window->Show();
        SetForegroundWindow(window->hWnd);
        user::AwaitWindow("Tools");
        // The mouse starts off the buttons, so that none is lit before a test moves it there.
        user::Hover(window->hWnd);
    }

    TBtnBmp::Action Note(const char* event) {
        return [this, event](TBtnBmp&) { events += event; };
    }

    // Declared before the window and so destroyed after it: the actions made by Note write here
    // through the fixture.
    std::string events;
    std::shared_ptr<TWindow> window =
        TWindow::New({.aRect = RECT{100, 100, 600, 300}, .cCaption = "Tools"});
    TBar& bar = TBar::New(window, {.nBtnWidth = 33, .nBtnHeight = 33});
};

TEST_F(BitmapButton, ABarPlacesGroupsAndMakesRoomForAnInsertedButton) {
    auto& first = TBtnBmp::NewBar(bar, {.cResName = "TOP"});
    auto& zoom = TBtnBmp::NewBar(bar, {.cResName = "ZOOM", .lGroup = true});
    auto& last = TBtnBmp::NewBar(bar, {.cResName = "EXIT", .bWhen = [] { return false; }});
    // Made last but put second by nPos, which moves zoom and last to the right.
    auto& second =
        TBtnBmp::NewBar(bar, {.cResName = "PRINTER", .nPos = 2, .oPopup = TMenu::New({})});
    // Columns 265 to 270 are clear of the buttons, which end at 157.
    bar.bPainted = [](HDC hDC) { FillSolid(hDC, {265, 10, 270, 12}, kRed); };
    window->SetSize(400, 200);
    user::Hover(second.hWnd);
    Screenshot(window->hWnd, "button_bar");

    std::vector<int> edges;
    for (const TBtnBmp* button : {&first, &second, &zoom, &last}) {
        const RECT rect = RectInParent(button->hWnd);
        edges.insert(edges.end(), {rect.left, rect.right});
        EXPECT_EQ(Height(rect), 34);
    }
    // Left and right edges in pairs. A plain button takes 34 pixels, one with a popup 13 more for
    // its strip (36 to 83), and a group starts after a gap of 6 (83 to 89), with the separator
    // read at 86 in its middle.
    EXPECT_THAT(edges, ElementsAre(2, 36, 36, 83, 89, 123, 123, 157));
    EXPECT_EQ(bar.nWidth(), window->GetCliRect().right);
    EXPECT_EQ(Pixels(bar.hWnd).at(86, 17), kWhite) << "the separator";
    EXPECT_THAT(Extent(bar, kRed), ElementsAre(265, 10, 270, 12));
    EXPECT_FALSE(IsWindowEnabled(last.hWnd));
}

TEST_F(BitmapButton, OnABarItIsCentredLitByTheMouseAndGreyedWhenDisabled) {
    // Both ends of the gradient have one colour, so a single pixel of the background tells whether
    // the button is lit.
    bar.bClrGrad = [](bool lHot) {
        const COLORREF color = lHot ? kBlue : kWhite;
        return GradientBands{{1, color, color}};
    };
    auto& button = TBtnBmp::NewBar(bar, {.cBmpFile = "red.bmp", .bAction = Note("click")});
    auto& captioned = TBtnBmp::NewBar(bar, {.cBmpFile = "red.bmp", .cCaption = "Go"});
    user::Settle();
    // The 28 by 25 bitmap in a 34 by 34 button leaves 6 columns and 9 rows: 3 go to the left and 5
    // to the top, so the odd row lies above.
    EXPECT_THAT(Extent(button, kRed), ElementsAre(3, 5, 31, 30));
    EXPECT_LT(Extent(captioned, kRed)[1], 5);
    EXPECT_EQ(Pixels(button.hWnd).at(3, 5), kWhite) << "the transparent corner";

    user::Click(button.hWnd);
    EXPECT_EQ(Pixels(button.hWnd).at(3, 5), kBlue);
    user::Hover(window->hWnd);
    user::WaitUntil([&] { return Pixels(button.hWnd).at(3, 5) == kWhite; }, "the light to go out");

    button.Disable();
    user::Click(button.hWnd);
    EXPECT_THAT(Extent(button, RGB(105, 105, 105)), ElementsAre(3, 5, 31, 30));
    // The click on the disabled button has added nothing.
    EXPECT_EQ(events, "click");
}

TEST_F(BitmapButton, TheStripOpensAMenuThatIsBuiltEachTime) {
    const auto makeMenu = [&] {
        events += " built";
        return TMenu::New({{"One", [&] { events += " one"; }}});
    };
    auto& button = TBtnBmp::NewBar(bar, {.bAction = Note("click"), .bPopup = makeMenu});
    user::Settle();
    // The arrow is 5 wide and 3 high, in rows of 5, 3 and 1, which makes the 9 black pixels. It
    // lies in the strip that starts at column 34.
    EXPECT_THAT(Extent(button, kBlack), ElementsAre(38, 16, 43, 19));
    EXPECT_EQ(Pixels(button.hWnd).Count(kBlack), 9);

    bool done = false;
    user::Drive([&] { STOPUNTIL([&] { return done; }); },
                [&] {
                    // Column 33 is the last of the button proper and runs the action; 34 and 46
                    // are the first and last of the strip and open the menu.
                    user::Click(button.hWnd, POINT{33, 10});
                    for (const int column : {34, 46}) {
                        user::Click(button.hWnd, POINT{column, 10});
                        user::Press(VK_DOWN);
                        user::Press(VK_RETURN);
                    }
                    user::OnGuiThread([&] { done = true; });
                    // WM_NULL does nothing itself, but gives the waiting loop a message after
                    // which it can test done again.
                    window->PostMsg(WM_NULL);
                });
    EXPECT_EQ(events, "click built one built one");
}

TEST_F(BitmapButton, OnItsOwnItShowsThePressedBitmapOnlyIfItHasOne) {
    auto& button = TBtnBmp::New(
        window,
        {.nRow = 50, .nCol = 10, .cResName = "OK", .cBmpFile = "red.bmp", .lBorder = false});
    // Bottom and right are inclusive: 50 + 20 - 1 = 69 and 10 + 20 - 1 = 29.
    EXPECT_THAT((std::array{button.nBottom, button.nRight}), ElementsAre(69, 29));
    // The resource wins over the file, whose bitmap is 28 wide.
    EXPECT_EQ(NBMPWIDTH(button.hBitmap1.get()), 16);
    button.GoDown();
    EXPECT_FALSE(button.lPressed);

    button.SetFile("red.bmp", "blue.bmp");
    button.GoDown();
    user::Settle();
    EXPECT_THAT(Extent(button, kBlue), ElementsAre(0, 1, 20, 20));
    button.GoUp();
    user::Settle();
    EXPECT_THAT(Extent(button, kRed), ElementsAre(0, 1, 20, 20));

    button.SetFile("missing.bmp");
    user::Settle();
    const COLORREF back = GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(Pixels(button.hWnd).Count(back), 20 * 20);

    // Opaque red on the left, half of a dark blue on the right.
    WriteBitmapFile("glass.bmp", {20, 19}, 32, [](int x, int) {
        return x < 10 ? 0xFF000000 | kRed : 0x80000000 | RGB(0, 0, 128);
    });
    button.SetFile("glass.bmp");
    user::Settle();
    const COLORREF blended = Pixels(button.hWnd).at(15, 5);
    EXPECT_EQ(Pixels(button.hWnd).at(0, 1), kRed) << "not taken for the transparent colour";
    // Alpha 0x80 lets 127/255 of the background through, and the 128 of blue is added in full, as
    // a colour already multiplied by its alpha. On a white background that makes red 127 and blue
    // 255.
    EXPECT_NEAR(GetRValue(blended), GetRValue(back) * 127 / 255, 2);
    EXPECT_NEAR(GetBValue(blended), 128 + GetBValue(back) * 127 / 255, 2);

    button.SetFile("red.bmp", "blue.bmp");
    window->End();
    EXPECT_FALSE(button.hBitmap1 || button.hBitmap2);
}

TEST_F(BitmapButton, InADialogItAlignsItsCaptionAndMayEndTheDialog) {
    const auto dialog = TDialog::New({.cResName = "BITMAPBUTTONS"});
    auto& left =
        TBtnBmp::ReDefine(dialog, {.nId = 101, .cCaption = "   HELLO", .cLayout = "RIGHT"});
    // The action ends the dialog while the button is still handling its click.
    auto& centred = TBtnBmp::ReDefine(
        dialog, {.nId = 102, .bAction = [&](TBtnBmp&) { dialog->End(7); }, .cCaption = "HELLO"});
    user::Drive([&] { dialog->Activate({.lCentered = true}); },
                [&] {
                    Screenshot(user::AwaitWindow("Buttons"), "bitmap_buttons");
                    user::Settle();
                    EXPECT_NEAR(Extent(left, kBlack)[0], 6, 1);
                    const auto text = Extent(centred, kBlack);
                    EXPECT_NEAR((text[0] + text[2]) / 2, centred.nWidth() / 2, 3);
                    EXPECT_EQ(Pixels(left.hWnd).at(left.nWidth() - 2, 5),
                              GetSysColor(COLOR_BTNSHADOW));
                    user::Click(centred.hWnd);
                });
    EXPECT_EQ(dialog->nResult, 7);
}

}  // namespace
}  // namespace ze
