#include "controls/combo_box.h"
#include "controls/folder.h"
#include "controls/get.h"
#include "controls/multi_get.h"
#include "controls/status_bar.h"
#include "kit/button_bar.h"
#include "kit/list_box.h"
#include "kit/menu.h"
#include "kit/say.h"
#include "services/close_check.h"
#include "services/dialog_items.h"
#include "services/fixture.h"
#include "services/stock_dialogs.h"
#include "services/window_extras.h"

namespace ze {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

class Form : public ServicesTest {
protected:
    Form() {
        settings.epoch = 1980;
        BindConfirmButton(*dialog);
        BindCancelButton(*dialog);
    }

    void Open(bool ask = false) {
        dialog->Activate({.bValid = CloseCheck(*dialog, ask), .lModal = false});
        user::AwaitWindow("Form");
    }

    // Two pages, with a field on the second.
    TFolder& AddFolder() {
        TFolder& tabs = TFolder::New(
            dialog,
            {.nRow = 10, .nCol = 180, .aPrompts = {"Uno", "Due"}, .nWidth = 240, .nHeight = 120});
        TGet::New(
            tabs.aDialogs[1],
            {.nId = 301, .nRow = 5, .nCol = 5, .bSetGet = Bind(note), .nWidth = 120, .nHeight = 20})
            .cVarName = "cNote";
        RESETMODIFY(tabs);
        return tabs;
    }

    // Answers the messages that the click brought up.
    Texts Click(int id) {
        user::Click(dialog->GetItem(id));
        user::WaitUntil([&] { return !dialog->hWnd || GetActiveWindow() == dialog->hWnd; },
                        "the form");
        user::Settle();
        return boxes.TakeTexts();
    }

    static void Retype(const TControl& control, std::string_view text) {
        control.SetFocus();
        user::Settle();
        user::Type(text);
    }

    static bool IsFilled(TControl& control) { return !EMPTY(control.VarGet()); }

    std::string name = "          ";
    Date day;
    double amount = 0;
    std::string town = "Roma";
    std::string note = "     ";
    const std::shared_ptr<TDialog> dialog =
        NewPlainDialog({.cCaption = "Form", .cResName = "FORM"});
    TGet& nameField = TGet::ReDefine(dialog, {.nId = 101, .bSetGet = Bind(name)});
    TGet& dayField = TGet::ReDefine(dialog, {.nId = 102, .bSetGet = Bind(day)});
    TGet& amountField =
        TGet::ReDefine(dialog, {.nId = 103, .bSetGet = Bind(amount), .cPicture = "@E 9,999.99"});
    TComboBox& townBox = TComboBox::ReDefine(
        dialog, {.nId = 104, .bSetGet = Bind(town), .aItems = MakeItems({"Bari", "Roma"})});
};

TEST_F(Form, ConfirmingReportsOneBadFieldAtATime) {
    nameField.Cargo = IsFilled;
    amount = 10'000;
    Open();
    Retype(dayField, "310220");
    EXPECT_THAT(Click(201), ElementsAre("Campo non valido."));
    EXPECT_EQ(user::Focus(), nameField.hWnd);
    user::Type("Anna");
    EXPECT_THAT(Click(201), ElementsAre("Data non valida."));
    Retype(dayField, "290220");
    EXPECT_THAT(Click(201), ElementsAre("Numero troppo grande."));

    // Enter confirms while the field still has the focus.
    Retype(amountField, "1234,5");
    user::Press(VK_RETURN);
    EXPECT_EQ(dialog->nResult, IDOK);
    EXPECT_EQ(name, "Anna      ");
    EXPECT_EQ(DTOS(day), "20200229");
    EXPECT_EQ(amount, 1234.5);
}

TEST_F(Form, ABadFieldIsRedOnlyWhileItsMessageIsUp) {
    Open();
    for (TControl* control : std::initializer_list<TControl*>{&nameField, &townBox}) {
        const auto isRed = [&] {
            RedrawWindow(dialog->hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            return Pixels(control->hWnd).Count(kRed) > 500;
        };
        bool redWhileUp = false;
        boxes.whileUp = [&](HWND) {
            redWhileUp = isRed();
            Screenshot(dialog->hWnd, "bad_" + control->ClassName());
        };
        const ScopedValue check(control->Cargo, [](TControl&) { return false; });
        Click(201);
        EXPECT_TRUE(redWhileUp) << control->ClassName();
        EXPECT_FALSE(isRed()) << control->ClassName();
    }

    // The failed confirmation is forgotten, so this is a cancel.
    nameField.Cargo = IsFilled;
    user::Press(VK_ESCAPE);
    EXPECT_EQ(dialog->nResult, IDCANCEL);
    EXPECT_THAT(boxes.shown, IsEmpty());
}

TEST_F(Form, DisabledFieldsAndEmptyDatesPassAndAComboBoxStoresItsText) {
    nameField.Cargo = IsFilled;
    nameField.bWhen = [] { return false; };
    Open();
    townBox.SetText("Pisa");
    EXPECT_THAT(Click(201), IsEmpty());
    EXPECT_EQ(dialog->nResult, IDOK);
    EXPECT_EQ(town, "Pisa");
}

TEST_F(Form, ABadFieldBringsItsPageToTheFront) {
    Open();
    const TFolder& tabs = AddFolder();
    ITEM(*dialog, 301)->Cargo = IsFilled;
    EXPECT_THAT(Click(201), ElementsAre("Campo non valido."));
    EXPECT_EQ(tabs.nOption, 2);
    user::Type("nota");
    Screenshot(dialog->hWnd, "bad_page");
    EXPECT_THAT(Click(201), IsEmpty());
    EXPECT_EQ(note, "nota ");
}

TEST_F(Form, CancellingAsksOnlyAboutChanges) {
    Open(true);
    const TFolder& tabs = AddFolder();
    EXPECT_TRUE(__VALID(*dialog, true));

    tabs.aDialogs[1]->lModify = true;
    EXPECT_TRUE(__VALID(*dialog, false));
    EXPECT_THAT(boxes.shown, IsEmpty());

    dayField.SetFocus();
    boxes.whileUp = [&](HWND) { EXPECT_FALSE(__VALID(*dialog, false)); };
    EXPECT_FALSE(__VALID(*dialog, true));  // No is the default
    EXPECT_EQ(user::Focus(), dayField.hWnd);
    boxes.answers = {IDYES};
    EXPECT_THAT(Click(202), ElementsAre("Annullo le modifiche?", "Annullo le modifiche?"));
    EXPECT_EQ(dialog->nResult, IDCANCEL);
}

// The question takes the focus from the field, and the check puts it back there.
TEST_F(Form, AnAbandonOnLeavingAFieldComesOutOfTheCheckThatMovedTheFocus) {
    const struct {
        std::string call;
        bool whenAsking;  // or else when the focus goes back
    } cases[] = {{"the question", true}, {"putting the focus back", false}};
    Open(true);
    dialog->lModify = true;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.call);
        dayField.SetFocus();
        user::WaitUntil([&] { return user::Focus() == dayField.hWnd; }, "the focus in the day");
        int abandons = 0;
        const auto abandonOnce = [&](TWindow&, HWND) {
            if (abandons++ == 0) throw Abandon{};
        };
        // Once the question has gone, the day sends the focus on to the name, which leaves it when
        // the check sets the focus back on the day.
        bool sentOn = false;
        if (test.whenAsking) {
            dayField.bLostFocus = abandonOnce;
        } else {
            nameField.bLostFocus = abandonOnce;
            boxes.whileUp = [&](HWND) {
                dayField.bGotFocus = [&](TWindow&, HWND) {
                    if (!std::exchange(sentOn, true)) nameField.SetFocus();
                };
            };
        }

        // The check has a recovery point of its own; what follows it must throw nothing.
        const bool completed = Recover([&] {
            EXPECT_FALSE(Recover([&] {
                __VALID(*dialog, true);
                ADD_FAILURE() << "returned";
            }));
            dialog->SetText("Form");
            SYSREFRESH();
        });
        EXPECT_TRUE(completed);
        EXPECT_EQ(abandons, 1);
        EXPECT_EQ(sentOn, !test.whenAsking);
        EXPECT_THAT(boxes.TakeTexts(), ElementsAre("Annullo le modifiche?"));
        dayField.bLostFocus = nullptr;
        dayField.bGotFocus = nullptr;
        nameField.bLostFocus = nullptr;
        boxes.whileUp = nullptr;
    }
}

TEST_F(Form, AnAbandonedCheckDoesNotBlockTheNext) {
    nameField.Cargo = [](TControl&) -> bool { throw Abandon{}; };
    dialog->Cargo = IDOK;
    EXPECT_THROW(__VALID(*dialog, false), Abandon);
    EXPECT_TRUE(__VALID(*dialog, false));
}

TEST_F(Form, ControlsAreFoundByPositionNameAndId) {
    Open();
    TFolder& tabs = AddFolder();
    tabs.nId = 300;
    tabs.cVarName = "cNoFolder";
    TSay& last = TSay::New(dialog, {.nId = 302});
    last.cVarName = "cNothing";
    const TControl* onPage = tabs.aDialogs[1]->aControls[0].get();

    EXPECT_EQ(CTL(*dialog, 1), &nameField);
    EXPECT_EQ(CTL(*dialog, 8), &last);
    EXPECT_EQ(CTL(*dialog, "cNo"), onPage);
    EXPECT_EQ(CTL(*dialog, "cNoth"), &last);
    EXPECT_EQ(ITEM(*dialog, 301), onPage);
    for (const TControl* none :
         {CTL(*dialog, 0), CTL(*dialog, 9), CTL(*dialog, "cNotes"), ITEM(*dialog, tabs.nId)}) {
        EXPECT_EQ(none, nullptr);
    }
}

TEST_F(Form, RefreshingShowsChangedVariablesAndLeavesTheRestAlone) {
    std::string memo = "old";
    const TMultiGet& memoField = TMultiGet::ReDefine(dialog, {.nId = 105, .bSetGet = Bind(memo)});
    const TSay& label = TSay::ReDefine(dialog, {.nId = 106, .bText = [&] {
                                                    REFRESHALL(*dialog);
                                                    return name;
                                                }});
    name = "Anna      ";
    Open();
    nameField.SetSel(1, 2);
    dayField.SetText("31/02/20");
    REFRESHALL(*dialog);
    EXPECT_EQ(nameField.GetSel().end, 2);
    EXPECT_EQ(dayField.GetText(), "31/02/20");

    dayField.SetText("");
    name = memo = town = "Bari";
    day = STOD("20240102");
    amount = 1000;
    REFRESHALL(*dialog);
    EXPECT_THAT((Texts{nameField.GetText(), dayField.GetText(), amountField.GetText(),
                       townBox.GetText(), memoField.GetText(), label.GetText()}),
                ElementsAre("Bari", "02/01/24", "1.000,00", "Bari", "Bari", "Bari"));
}

TEST_F(Form, ADisabledComboBoxParksItsItem) {
    Open();
    CTLDISABLE(townBox);
    CTLDISABLE(townBox);
    EXPECT_FALSE(IsWindowEnabled(townBox.hWnd));
    EXPECT_EQ(town + townBox.GetText(), "");
    CTLENABLE(townBox);
    EXPECT_TRUE(IsWindowEnabled(townBox.hWnd));
    EXPECT_EQ(town + townBox.GetText(), "RomaRoma");

    // The list gets its item back even when the program has used the variable meanwhile.
    CTLDISABLE(townBox);
    town = "Pisa";
    CTLENABLE(townBox);
    EXPECT_EQ(town + townBox.GetText(), "RomaRoma");

    townBox.Set(town = "Bari");
    CTLENABLE(townBox);
    EXPECT_EQ(town, "Bari");

    Retype(townBox, "Pisa");
    CTLDISABLE(townBox);
    CTLENABLE(townBox);
    EXPECT_EQ(town + townBox.GetText(), "PisaPisa");
    EXPECT_THAT(*townBox.aItems, ElementsAre("Bari", "Roma"));
}

TEST_F(Form, ListItemsAreSelectedByTextAndPagesHidden) {
    Open();
    TFolder& tabs = AddFolder();
    TListBox& list = TListBox::New(tabs.aDialogs[0], {.aItems = {"Bari", "Roma", "Rovigo"}});
    LBXSET(list, "Ro");
    LBXSET(list, "Pisa");
    EXPECT_EQ(list.GetPos(), 2);

    const auto pages = tabs.aDialogs;
    FLDHIDEITEM(tabs, *dialog);
    FLDHIDEITEM(tabs, *pages[0]);
    FLDHIDEITEM(tabs, *pages[0]);
    EXPECT_THAT(tabs.aPrompts, ElementsAre("Due"));
    EXPECT_THAT(tabs.aDialogs, ElementsAre(pages[1], pages[0]));
    EXPECT_FALSE(IsWindowVisible(list.hWnd));
}

using WindowExtras = WindowTest;

TEST_F(WindowExtras, AMenusHeightCountsItemsAndSeparators) {
    EXPECT_EQ(GETMENUHEIGHT(*TMenu::New({{"a"}, {"b"}, {""}, {"c"}})), 69);
}

TEST_F(WindowExtras, TheBackgroundFillsWhatTheBarsLeave) {
    const auto window = TWindow::New({.aRect = RECT{0, 0, 300, 200}});
    const TBar& bar = TBar::New(window, {});
    const TMsgBar& status = TMsgBar::New(window, {});
    const RECT area = window->GetCliRect();
    const UniqueBitmap canvas(CreateCompatibleBitmap(ClientDc().get(), area.right, area.bottom));
    const UniqueBitmap picture(CreateCompatibleBitmap(ClientDc().get(), 1, 1));
    SetPixel(BitmapDc(picture.get()).get(), 0, 0, kRed);

    const BitmapDc dc(canvas.get());
    PatBlt(dc.get(), 0, 0, area.right, area.bottom, WHITENESS);
    PAINTBGBMP(*window, dc.get(), picture.get());
    const int top = bar.nHeight() - 1;
    const int bottom = area.bottom - status.nHeight();
    for (const int y : {top - 1, top, bottom - 1, bottom}) {
        EXPECT_EQ(GetPixel(dc.get(), area.right - 1, y) == kRed, y >= top && y < bottom) << y;
    }
}

TEST_F(WindowExtras, BlanksAndControlCharactersArePostedAsKeys) {
    const auto window = TWindow::New({});
    std::string seen;
    window->bKeyDown = [&](int nKey, LPARAM) {
        return seen += "<" + std::to_string(nKey) + ">", 0;
    };
    window->bKeyChar = [&](int nKey, LPARAM) { return seen += static_cast<char>(nKey), 0; };
    POSTSTRING(window->hWnd, "a \xE8\r");

    // The pump makes the keys' characters, as it does for real ones.
    EXPECT_EQ(seen, "a<32> \xE8<13>\r");
}

using StockDialogs = WindowTest;

TEST_F(StockDialogs, TheInputBoxHandsBackOnlyWhatIsConfirmed) {
    struct Case {
        std::string initial;
        std::string typed;
        std::function<void(HWND)> close;
        std::optional<std::string> confirmed;
    };
    const Case cases[] = {
        {"old  ", "new", [](HWND) { user::Press(VK_RETURN); }, "new  "},
        {"old  ", "", [](HWND box) { user::Click(GetDlgItem(box, 201)); }, "old  "},
        {"", "any", [](HWND box) { user::Click(GetDlgItem(box, 201)); }, "any"},
        {"old  ", "new", [](HWND box) { user::Click(GetDlgItem(box, 202)); }},
        {"old  ", "new", [](HWND) { user::Press(VK_ESCAPE); }},
        {"old  ", "new", [](HWND box) { PostMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Case& c : cases) {
        std::string value = c.initial;
        user::Drive(
            [&] {
                EXPECT_EQ(MSGGET("Cerca", "Nome del cliente:", value), c.confirmed.has_value());
            },
            [&] {
                const HWND box = user::AwaitWindow("Cerca");
                user::Type(c.typed);
                user::OnGuiThread([&] { Screenshot(box, "input_box"); });
                c.close(box);
            });
        EXPECT_EQ(value, c.confirmed.value_or(c.initial));
    }
}

TEST_F(StockDialogs, TheAboutBoxShowsItsTexts) {
    user::Drive([] { INFOS("Archivio", "1.2", "2024"); },
                [] {
                    const HWND box = user::AwaitWindow("");
                    user::OnGuiThread([&] { Screenshot(box, "about_box"); });
                    EXPECT_EQ(WindowText(GetDlgItem(box, 102)), "Archivio");
                    EXPECT_EQ(WindowText(GetDlgItem(box, 103)), "Versione: 1.2");
                    EXPECT_THAT(WindowText(GetDlgItem(box, 104)), testing::EndsWith("2024"));
                    user::Click(GetDlgItem(box, 201));
                });
}

}  // namespace
}  // namespace ze
