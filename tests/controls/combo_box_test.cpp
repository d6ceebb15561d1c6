/*
 * Opens combo boxes in a dialog or a plain window and checks that the bound variable, the caller's
 * items and the list that Windows holds agree while keys or calls change them. OpenBox binds a box
 * to value and items and records its changes; Listed reads the system's list back. Positions count
 * from 1, and a value missing from the items is put in front of them, so the shared list grows.
 * Other tests follow the focus, the colours and the creation of a box.
 */
#include "controls/combo_box.h"

#include "controls/get.h"
#include "fields_fixture.h"

namespace ze {
namespace {

using testing::ElementsAre;

class ComboBox : public FieldsTest {
protected:
    // Overwrites bSetGet, aItems and bChange of the arguments and opens the dialog, so other
    // controls of the same dialog must be declared before this call.
    TComboBox& OpenBox(TComboBox::Args args) {
        args.bSetGet = Bind(value);
        args.aItems = items;
        args.bChange = [this](TComboBox&, const std::string& text) { changes.push_back(text); };
        auto& box = TComboBox::ReDefine(dialog, args);
        Open();
        box.SetFocus();
        user::Settle();
        return box;
    }

    static std::vector<std::string> Listed(const TComboBox& box) {
        std::vector<std::string> texts;
        // The number of texts read so far is the next index, counted from 0. Past the end the
        // message gives CB_ERR, which is negative; an empty item gives length 0 and is kept.
        for (char text[80];
             box.SendMsg(CB_GETLBTEXT, texts.size(), reinterpret_cast<LPARAM>(text)) >= 0;) {
            texts.emplace_back(text);
        }
        return texts;
    }

    // The blanks at the end do not count in the search: this is found as item 2.
    std::string value = "Pisa  ";
    const ItemList items = MakeItems({"Roma", "Pisa", "Bari"});
    std::vector<std::string> changes;
};

TEST_F(ComboBox, KeepsTheCallersItemsAndTheListInStep) {
    auto& box = OpenBox({.nId = kDropList});
    EXPECT_EQ(box.nAt(), 2);
    value = "Pi ";
    box.Refresh();
    // "Pi " is not taken for the start of Pisa but goes in as a new first item.
    EXPECT_EQ(box.nAt(), 1);
    box.Modify("Como", 2);
    // With 4 items, position 5 adds at the end. Of the 5 there are then, 0 and 7 lie outside and
    // change nothing.
    box.Insert("Enna", 5);
    for (const int outside : {0, 7}) {
        box.Modify("no", outside);
        box.Insert("no", outside);
    }
    EXPECT_THAT(*items, ElementsAre("Pi ", "Como", "Pisa", "Bari", "Enna"));
    EXPECT_EQ(Listed(box), *items);

    value = "";
    box.SetItems(MakeItems({"Asti"}));
    EXPECT_THAT(Listed(box), ElementsAre("", "Asti"));
    EXPECT_EQ(box.nAt(), 1);
    // Changes made by calls are not reported through bChange.
    EXPECT_THAT(changes, ElementsAre());
}

TEST_F(ComboBox, EscAndEnterCloseTheListBeforeTheDialog) {
    auto& box = OpenBox({.nId = kDropList});
    int closeUps = 0;
    box.bCloseUp = [&](TComboBox&) { ++closeUps; };
    user::Press(VK_DOWN);
    EXPECT_THAT(changes, ElementsAre("Bari"));
    EXPECT_EQ(value, "Bari");

    for (const int key : {VK_ESCAPE, VK_RETURN}) {
        user::Press(VK_F4);
        EXPECT_TRUE(box.SendMsg(CB_GETDROPPEDSTATE));
        user::Press(key);
        EXPECT_FALSE(box.SendMsg(CB_GETDROPPEDSTATE));
        // The same key that closed the list would end the dialog if it went further, and the rest
        // of the test needs the dialog open.
        ASSERT_FALSE(dialog->IsEnded());
    }
    EXPECT_EQ(closeUps, 2);
    user::Press(VK_TAB);
    // The focus is in the edit window inside the combo box, hence the parent.
    EXPECT_EQ(GetParent(user::Focus()), dialog->GetItem(kDropEdit));
    box.SetFocus();
    user::Press(VK_ESCAPE);
    EXPECT_TRUE(dialog->IsEnded());
}

TEST_F(ComboBox, TypedTextFollowsThePictureAndAChoiceReplacesIt) {
    auto& box = OpenBox({.nId = kDropEdit, .cPicture = "@!", .nLen = 4});
    user::Type("xz");
    // Each key is reported twice, with its letter as typed; by the next key the picture has made
    // the earlier one a capital.
    EXPECT_THAT(changes, ElementsAre("x", "x", "Xz", "Xz"));
    user::Press(VK_LEFT);
    user::Type("yyy");
    // The caret stood between X and Z. Two letters fill the length of 4, and the third is refused.
    EXPECT_EQ(box.GetText(), "XYYZ");

    user::Press(VK_DOWN);
    // XYYZ matches no item, so the arrow goes to the first.
    EXPECT_EQ(value, "Roma");

    box.cPicture = "9";
    user::Type("13");
    user::Press(VK_LEFT);
    user::Type("a2");
    // The digits take the place of Roma; the letter a is refused, and 2 goes in before the 3.
    EXPECT_EQ(box.GetText(), "123");
}

TEST_F(ComboBox, TheEditPartHoldsTheFocusWhileNotValid) {
    // The check reads the variable, not the box, so typed text must have reached it before the
    // focus may leave.
    auto& box = OpenBox({.nId = kDropEdit, .bValid = [&](TWindow&) { return value != "x"; }});
    user::Type("x\t");
    EXPECT_EQ(GetParent(user::Focus()), box.hWnd);
    EXPECT_TRUE(box.lFocused);
    user::Type("y\t");
    EXPECT_EQ(user::Focus(), dialog->GetItem(kRadioAll));
    EXPECT_FALSE(box.lFocused);
}

TEST_F(ComboBox, TurnsRedWhileMarked) {
    const COLORREF red = RGB(255, 0, 0);
    const COLORREF yellow = RGB(255, 255, 0);
    auto& list =
        TComboBox::ReDefine(dialog, {.nId = kDropList, .bSetGet = Bind(value), .nClrBack = yellow});
    auto& edit = OpenBox({.nId = kDropEdit, .nClrBack = yellow});
    // A drop-down list with the focus paints its text in the highlight colour, which could cover
    // the pixel read below.
    SetFocus(dialog->GetItem(kEdit));
    // The second round shows that the red goes away again.
    for (const COLORREF color : {red, yellow}) {
        for (TComboBox* box : {&list, &edit}) {
            box->SetColor({}, color);
            dialog->Refresh(false);
            user::Settle();
            const Pixels shown(box->hWnd);
            EXPECT_EQ(shown.at(shown.width() / 2, shown.height() / 2), color);
        }
        if (color == red) Screenshot(dialog->hWnd, "combo_red");
    }
}

TEST_F(ComboBox, GivesTheFocusBackToAFieldThatIsNotValid) {
    auto& field = TGet::ReDefine(
        dialog,
        {.nId = kOtherEdit, .bSetGet = Bind(value), .bValid = [](TWindow&) { return false; }});
    TComboBox::ReDefine(dialog, {.nId = kDropList, .bSetGet = Bind(value)});
    Open();
    field.SetFocus();
    user::Press(VK_TAB);
    // The field refuses to be left whatever it holds, so the box that Tab leads to has to return
    // the focus.
    EXPECT_EQ(user::Focus(), field.hWnd);
}

TEST_F(ComboBox, IsMadeAtPixelsInADialogStillToOpenOrInAWindowThatExists) {
    std::string other = "Enna";
    dialog = TDialog::New({.cCaption = "Fields", .oWnd = owner.get(), .lTruePixel = true});
    auto& list =
        TComboBox::New(dialog, {.nRow = 10, .nCol = 20, .bSetGet = Bind(value), .aItems = items});
    auto& simple = TComboBox::New(dialog, {.nRow = 10,
                                           .nCol = 240,
                                           .bSetGet = Bind(other),
                                           .nWidth = 100,
                                           .nHeight = 80,
                                           .nStyle = CBS_SIMPLE});
    // Without a size a box gets 200 by 200, with inclusive ends: 10 + 200 - 1 = 209 and 20 + 200 -
    // 1 = 219.
    EXPECT_THAT((std::array{list.nBottom, list.nRight}), ElementsAre(209, 219));
    Open();
    Screenshot(dialog->hWnd, "combo_new");
    EXPECT_EQ(list.nAt(), 2);
    EXPECT_TRUE(list.hBkBrush && list.hRedBrush);
    EXPECT_FALSE(simple.hBkBrush || simple.hRedBrush) << "a simple box has the common colours";
    EXPECT_THAT(Listed(simple), ElementsAre("Enna"));
    EXPECT_EQ(simple.nAt(), 1);
    const RECT placed = RectInParent(simple.hWnd);
    EXPECT_THAT((std::vector<int>{placed.top, placed.left, Width(placed), Height(placed)}),
                ElementsAre(10, 240, 100, 80));

    const auto window = TWindow::New({.cCaption = "Plain"});
    auto& now = TComboBox::New(window, {.bSetGet = Bind(other), .aItems = items});
    // In a window that exists the control is created at once, with no later opening.
    ASSERT_TRUE(IsWindow(now.hWnd));
    EXPECT_EQ(window->FindControl(now.nId), &now);
    EXPECT_THAT(*items, ElementsAre("Enna", "Roma", "Pisa", "Bari"));
}

}  // namespace
}  // namespace ze
