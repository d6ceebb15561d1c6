// The kit's stock controls and the folder, inside dialogs.
#include "controls/folder.h"

#include <commctrl.h>

#include "controls/get.h"
#include "fields_fixture.h"
#include "kit/list_box.h"
#include "kit/progress.h"
#include "kit/radio_menu.h"
#include "kit/say.h"

namespace ze {
namespace {

using StockControls = FieldsTest;

TEST_F(StockControls, ButtonsAnswerEnterArrowsMnemonicsAndEsc) {
    std::string clicks;
    std::string text = "   ";
    TGet::ReDefine(dialog, {.nId = kEdit, .bSetGet = Bind(text)});
    TButton::ReDefine(dialog, {.nId = kConfirm, .bAction = [&] { clicks += 'y'; }});
    auto& cancel = TButton::ReDefine(dialog, {.nId = kCancel, .bAction = [&] { clicks += 'n'; }});
    Open();

    user::Press('A', VK_MENU);
    EXPECT_EQ(clicks, "n") << "from inside a field";
    user::Click(cancel.hWnd);
    user::Type("\r c");
    EXPECT_EQ(clicks, "nnnny");
    cancel.SetFocus();
    user::Press(VK_LEFT);
    user::Type("\r");
    EXPECT_EQ(clicks, "nnnnyy");

    SETDIALOGESC(false);
    user::Press(VK_ESCAPE);
    EXPECT_FALSE(dialog->IsEnded());
    SETDIALOGESC(true);
    user::Press(VK_ESCAPE);
    EXPECT_TRUE(dialog->IsEnded());
}

TEST_F(StockControls, ARadioGroupSetsItsNumberAndEnablesWhatDependsOnIt) {
    int option = 2;
    int page = 1;
    int changes = 0;
    bool confirmed = false;
    auto& group = TRadMenu::ReDefine(dialog, {.aIds = {kRadioAll, kRadioOne, kRadioSome},
                                              .bSetGet = Bind(option),
                                              .bChange = [&] { ++changes; }});
    auto& from = TGet::ReDefine(
        dialog, {.nId = kOtherEdit, .bSetGet = Bind(page), .bWhen = [&] { return option == 3; }});
    TButton::ReDefine(dialog, {.nId = kConfirm, .bAction = [&] { confirmed = true; }});
    Open();
    EXPECT_TRUE(IsDlgButtonChecked(dialog->hWnd, kRadioOne));
    Screenshot(dialog->hWnd, "radio");

    user::Click(dialog->GetItem(kRadioOne));
    EXPECT_EQ(changes, 0);
    user::Press(VK_DOWN);
    EXPECT_EQ(option, 3);
    EXPECT_TRUE(IsWindowEnabled(from.hWnd));
    user::Press('O', VK_MENU);
    EXPECT_EQ(option, 2);
    EXPECT_FALSE(IsWindowEnabled(from.hWnd));
    EXPECT_EQ(changes, 2);
    user::Press(VK_RETURN);
    EXPECT_TRUE(confirmed);

    option = 1;
    group.Refresh();
    EXPECT_TRUE(IsDlgButtonChecked(dialog->hWnd, kRadioAll));
    EXPECT_FALSE(IsDlgButtonChecked(dialog->hWnd, kRadioOne));
}

TEST_F(StockControls, LabelsListsAndProgressShowTheirValues) {
    int page = 1;
    std::string town = "Pisa";
    dialog = TDialog::New({.cCaption = "Fields", .lTruePixel = true});
    auto& fixed = TSay::New({}, {.nRow = 8, .nCol = 8, .cCaption = "A&B.TXT"});
    auto& count = TSay::New({}, {.nRow = 30, .nCol = 8, .bText = [&] { return page; }});
    auto& bar = TProgress::New({}, {.nRow = 60, .nCol = 8, .nHeight = 20});
    auto& list = TListBox::New({}, {.nRow = 8,
                                    .nCol = 150,
                                    .bSetGet = Bind(town),
                                    .aItems = {"Roma", "Pisa", "Bari"},
                                    .nHeight = 80});
    Open();
    EXPECT_EQ(fixed.GetText(), "A&B.TXT");
    EXPECT_EQ(count.GetText(), "1");
    page = 12;
    count.Refresh();
    EXPECT_EQ(count.GetText(), "12");

    bar.SetRange(0, 200'000);
    bar.SetPos(100'000);
    EXPECT_EQ(bar.SendMsg(PBM_GETPOS), 100'000);

    user::Press(VK_DOWN);
    EXPECT_EQ(town, "Bari");
    list.Select(1);
    EXPECT_EQ(town, "Roma");
    user::Settle();
    Screenshot(dialog->hWnd, "stock");
    EXPECT_EQ(Pixels(count.hWnd).at(90, 2), dialog->nClrPane);
}

TEST_F(StockControls, FolderPagesShareTheDialogsKeyboard) {
    std::string name = "    ";
    std::string note = "    ";
    bool pressed = false;
    dialog = TDialog::New({.cCaption = "Fields"});
    auto& tabs =
        TFolder::New({}, {.nRow = 4, .nCol = 4, .aPrompts = {"Dati", "Note"}, .nHeight = 50});
    auto& outside = TButton::New({}, {.nRow = 60, .nCol = 4, .cCaption = "Chiudi"});
    auto& first = TGet::New(
        tabs.aDialogs[0],
        {.nRow = 4, .nCol = 4, .bSetGet = Bind(name), .nWidth = 60, .bValid = [&](TWindow&) {
             return name != "bad ";
         }});
    TButton::New(tabs.aDialogs[0],
                 {.nRow = 18, .nCol = 4, .cCaption = "Cerca", .bAction = [&] { pressed = true; }});
    auto& second = TGet::New(tabs.aDialogs[1], {.bSetGet = Bind(note), .nWidth = 60});
    Open();
    Screenshot(dialog->hWnd, "folder");

    user::Type("ab\t\r\t");
    EXPECT_EQ(name, "ab  ");
    EXPECT_TRUE(pressed);
    EXPECT_EQ(user::Focus(), outside.hWnd) << "the page behind is passed over";

    RECT tab{};
    tabs.SendMsg(TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
    const auto clickSecondTab = [&] { user::Click(tabs.hWnd, POINT{tab.left + 9, tab.top + 9}); };
    user::Type("\tbad");
    clickSecondTab();
    EXPECT_EQ(tabs.nOption, 1);
    EXPECT_EQ(user::Focus(), first.hWnd);
    user::Type("ok");
    clickSecondTab();
    EXPECT_EQ(user::Focus(), second.hWnd);
    EXPECT_FALSE(IsWindowVisible(first.hWnd));

    tabs.aPrompts.pop_back();
    tabs.Refresh();
    EXPECT_EQ(tabs.SendMsg(TCM_GETITEMCOUNT), 1);
    EXPECT_EQ(user::Focus(), first.hWnd);
    user::Press(VK_ESCAPE);
    EXPECT_TRUE(dialog->IsEnded());
}

TEST_F(StockControls, AButtonWhoseNewIdIsTakenStillRunsItsOwnAction) {
    std::string clicks;
    TButton::ReDefine(dialog, {.nId = kConfirm, .bAction = [&] { clicks += "confirm"; }});
    Open();
    while (TControl::GetNewId() != kConfirm - 1) continue;
    auto& late = TButton::New(dialog, {.nRow = 180, .bAction = [&] { clicks += "late"; }});
    user::Click(late.hWnd);
    EXPECT_EQ(clicks, "late");
}

}  // namespace
}  // namespace ze
