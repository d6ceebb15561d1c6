/*
 * Opens dialogs, modal and not, from the resource TESTFORM or from code, and checks their sizes,
 * focus, closing, help and errors. TProbe stands in for a control and hands clicks and help
 * requests to a function of the test. A modal Activate returns only after the dialog has ended, so
 * a test acts either from bStart or through Drive, which plays the user meanwhile; a non-modal one
 * returns at once. Controls are declared before activation, which creates their windows, and the
 * result is read from nResult afterwards.
 */
#include "controls/dialog.h"

#include "support/window_fixture.h"

namespace ze {
namespace {

using testing::ElementsAre;

// The least that a control can be: a system window that reports its clicks and calls for help.
class TProbe : public TControl {
public:
    struct Args {
        int nId = 0;
        int nRow = 0;
        int nCol = 0;
        int nWidth = 80;
        int nHeight = 20;
        WindowCheck bValid;
        std::function<bool()> bWhen;
        std::function<void()> bAction;
    };

    // Makes a new control, unlike ReDefine, which takes over one that the resource holds under
    // nId. It leaves action_ empty.
    static TProbe& New(Parent oWnd, const Args& args) {
        auto probe = Make<TProbe>(oWnd, args);
        // The style has to be set before Attach. A control from a resource has its style there.
        probe->nStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER;
        return Attach(probe);
    }
    static TProbe& ReDefine(Parent oWnd, const Args& args) {
        auto probe = Make<TProbe>(oWnd, args);
        probe->action_ = args.bAction;
        return Declare(probe);
    }
    // Calling an empty std::function throws std::bad_function_call, so a probe that is to be
    // clicked or asked for help needs a bAction.
    void Click() override { action_(); }
    void HelpTopic() override { action_(); }

private:
    std::string WindowClass() const override { return "EDIT"; }
    std::function<void()> action_;
};

class Dialog : public WindowTest {
protected:
    static std::shared_ptr<TDialog> Form(TWindow* owner = nullptr) {
        return TDialog::New({.cResName = "TESTFORM", .oWnd = owner});
    }
    static std::shared_ptr<TDialog> TwoFields(TWindow* owner = nullptr) {
        auto dialog = TDialog::New({.nTop = 5, .nLeft = 9, .cCaption = "Fields  ", .oWnd = owner});
        // With no parent given, the probe goes to the dialog just made.
        TProbe::New({}, {.nRow = 2, .nCol = 2});
        TProbe::New({}, {.nRow = 30, .nCol = 2});
        return dialog;
    }
};

TEST_F(Dialog, CountsCellsOrPixels) {
    // The sizes are settled when the dialog is made, so none of these needs to be activated.
    const auto rect = [](const TDialog::Args& args) {
        const auto dialog = TDialog::New(args);
        return std::vector{dialog->nTop, dialog->nLeft, dialog->nBottom, dialog->nRight};
    };
    // Counted in cells, row 3 becomes pixel 45. The next line shows the defaults for bottom and
    // right, 10 and 40, left as they are by lPixels.
    EXPECT_THAT(rect({.nTop = 3, .nLeft = 3}), ElementsAre(45, 23, 151, 316));
    EXPECT_THAT(rect({.nTop = 3, .lPixels = true}), ElementsAre(3, 0, 10, 40));
    // A width and height are taken as pixels and make the top one too: it stays 10. They serve as
    // the right and bottom themselves, so the bottom is 400 and not 410.
    EXPECT_THAT(rect({.nTop = 10, .nWidth = 500, .nHeight = 400}), ElementsAre(10, 0, 400, 500));
}

TEST_F(Dialog, InitialisesThenPaintsThenStartsOnce) {
    std::vector<std::string> events;
    auto dialog = TwoFields();
    dialog->bPainted = [&](HDC) { events.emplace_back("paint"); };
    dialog->bStart = [&] {
        events.emplace_back("start");
        // Forces a second paint from within bStart, which must not run bStart again.
        dialog->Refresh();
        UpdateWindow(dialog->hWnd);
        EXPECT_EQ(dialog->GetText(), "Fields");
        // Row 5 at 15 pixels a row.
        EXPECT_EQ(GETWNDRECT(dialog->hWnd).top, 75);
        EXPECT_EQ(RectInParent(dialog->aControls[1]->hWnd).left, 4) << "coordinates count double";
        dialog->End(7);
    };
    const auto init = [&](TWindow&) { return events.emplace_back("init"), true; };
    dialog->Activate({.bInit = init});
    EXPECT_THAT(events, ElementsAre("init", "paint", "start", "paint"));
    EXPECT_EQ(dialog->nResult, 7);
    EXPECT_EQ(dialog->hWnd, nullptr);

    // bStart is still set and would end with 7, but the 9 given in bInit is what stays.
    dialog->Activate({.bInit = [&](TWindow&) { return dialog->End(9); }});
    EXPECT_EQ(dialog->nResult, 9) << "a second activation, ended before it shows";
    dialog->Activate({.bWhen = [](TWindow&) { return false; }});
    // A bWhen that refuses gives the same result as a close by Esc.
    EXPECT_EQ(dialog->nResult, 2);
}

TEST_F(Dialog, KeysMoveTheFocusAndEscAsksTheCloseCheck) {
    const auto frame = TDialog::New({.cCaption = "Owner"});
    frame->Activate({.lModal = false});
    // With an owner the controls see the keys; without one the dialog manager does.
    for (TWindow* owner : {static_cast<TWindow*>(frame.get()), static_cast<TWindow*>(nullptr)}) {
        auto dialog = TwoFields(owner);
        bool mayClose = false;
        user::Drive([&] { dialog->Activate({.bValid = [&](TWindow&) { return mayClose; }}); },
                    [&] {
                        user::AwaitWindow("Fields");
                        EXPECT_EQ(user::Focus(), dialog->aControls[0]->hWnd);
                        user::Press(VK_TAB);
                        EXPECT_EQ(user::Focus(), dialog->aControls[1]->hWnd);
                        user::Press(VK_TAB, VK_SHIFT);
                        EXPECT_EQ(user::Focus(), dialog->aControls[0]->hWnd);
                        user::Press(VK_RETURN);
                        // Return leaves the focus on the first field when there is an owner and
                        // moves it to the second when there is none.
                        EXPECT_EQ(user::Focus(), dialog->aControls[owner ? 0 : 1]->hWnd);
                        user::Press(VK_ESCAPE);
                        // The check refuses the first Esc; the same key closes the dialog once
                        // mayClose is true.
                        EXPECT_FALSE(dialog->IsEnded());
                        mayClose = true;
                        user::Press(VK_ESCAPE);
                    });
        EXPECT_EQ(dialog->nResult, 2);
    }
}

TEST_F(Dialog, AFieldThatIsNotValidHoldsTheFocusAndTheButtons) {
    auto dialog = Form();
    auto& name = TProbe::ReDefine(
        dialog, {.nId = 101, .bValid = [](TWindow& self) { return self.GetText() == "ok"; }});
    auto& town =
        TProbe::ReDefine(dialog, {.nId = 102, .bWhen = [&] { return name.GetText() == "ok"; }});
    auto& confirm = TProbe::ReDefine(dialog, {.nId = 201, .bAction = [&] { dialog->End(1); }});
    int cancels = 0;
    auto& cancel = TProbe::ReDefine(dialog, {.nId = 202, .bAction = [&] { ++cancels; }});
    // Lets this button be clicked while the name is not valid, which confirm may not.
    cancel.lCancel = true;

    user::Drive([&] { dialog->Activate({.lCentered = true}); },
                [&] {
                    Screenshot(user::AwaitWindow("Form"), "dialog");
                    EXPECT_FALSE(IsWindowEnabled(town.hWnd));
                    // The hot key finds the field even while it is disabled.
                    EXPECT_EQ(dialog->GetHotPos('t'), town.hWnd);
                    // Three ways to leave the field or finish the dialog, all held back by the
                    // name that is still empty.
                    user::Press(VK_RETURN);
                    user::Press(VK_TAB);
                    user::Click(confirm.hWnd);
                    EXPECT_EQ(user::Focus(), name.hWnd);
                    user::Click(cancel.hWnd);
                    EXPECT_EQ(cancels, 1);

                    user::Click(name.hWnd);
                    user::Type("ok\t");
                    EXPECT_TRUE(IsWindowEnabled(town.hWnd));
                    // The name is valid now, so Return gets through to confirm and its End(1).
                    user::Press(VK_RETURN);
                });
    EXPECT_EQ(dialog->nResult, 1);
}

TEST_F(Dialog, NonModalClosesThroughItsCheck) {
    auto dialog = TwoFields();
    bool mayClose = false;
    dialog->Activate({.bValid = [&](TWindow&) { return mayClose; }, .lModal = false});
    const HWND window = user::AwaitWindow("Fields");
    // No value yet, since Activate has returned with the dialog still open.
    EXPECT_EQ(dialog->nResult, std::nullopt);
    user::Press(VK_TAB);
    EXPECT_EQ(user::Focus(), dialog->aControls[1]->hWnd);

    user::Press(VK_ESCAPE);
    // A refused Esc takes the dialog from view but keeps its window, and with it the chance to end
    // it later with another result.
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(IsWindowVisible(window));
    mayClose = true;
    dialog->End(5);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(dialog->nResult, 5);
}

TEST_F(Dialog, WidensAResourceAndShowsAGradientThroughItsLabels) {
    auto plain = Form();
    plain->Activate({.lModal = false});
    const COLORREF red = RGB(255, 0, 0);
    // One band, red from end to end, so that the label below must show red wherever it has no
    // text.
    auto wide = TDialog::New({.cResName = "TESTFORM", .aGradColors = {{1, red, red}}});
    wide->Activate({.lCentered = true, .lModal = false, .lResize16 = true});
    user::AwaitWindow("Form");

    // Widths and left edges grow by the factor and lose their fraction: 300 would become 350.
    // Heights stay, as the bottom edge below shows.
    EXPECT_EQ(wide->nWidth(), static_cast<int>(plain->nWidth() * 1.16668));
    const RECT before = RectInParent(plain->GetItem(101));
    const RECT after = RectInParent(wide->GetItem(101));
    EXPECT_EQ(after.left, static_cast<int>(before.left * 1.16668));
    EXPECT_EQ(after.bottom, before.bottom);
    const Pixels label(Children(wide->hWnd).front());
    // The last column of the top row, away from the text.
    EXPECT_EQ(label.at(label.width() - 1, 0), red);
}

TEST_F(Dialog, WithoutABrushLeavesItsBackgroundToTheSystem) {
    auto dialog = Form();
    dialog->oBrush = nullptr;
    dialog->lTransparent = true;  // so that the labels ask for the brush too
    dialog->Activate({.lModal = false});
    Screenshot(user::AwaitWindow("Form"), "no_brush");
    user::Settle();
    EXPECT_EQ(Pixels(dialog->hWnd).at(1, 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Pixels(Children(dialog->hWnd).front()).at(0, 0), GetSysColor(COLOR_BTNFACE));
}

TEST_F(Dialog, CentresOnItsOwnerOnlyWhenAskedTo) {
    const auto owner = TWindow::New({.aRect = RECT{20, 30, 420, 330}});
    const auto centre = [&](bool lCenterInWnd) {
        const auto dialog = Form(owner.get());
        dialog->Activate({.lCentered = true, .lModal = false, .lCenterInWnd = lCenterInWnd});
        const RECT rect = GETWNDRECT(dialog->hWnd);
        return (rect.left + rect.right) / 2;
    };
    EXPECT_NEAR(centre(false), GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    // The middle of the owner: (20 + 420) / 2 = 220.
    EXPECT_NEAR(centre(true), 220, 1);
    // From here on the setting centres on the owner even where the call does not ask for it.
    SETCENTERONPARENT(true);
    EXPECT_NEAR(centre(false), 220, 1);
    // Gives back the setting it replaces, and leaves it off for the tests that follow.
    EXPECT_TRUE(SETCENTERONPARENT(false));
}

TEST_F(Dialog, HelpGoesToAControlThatHasATopicAndIsNotEnteredTwice) {
    auto dialog = Form();
    HELPINFO request{};
    int calls = 0;
    const auto askAgain = [&] {
        // Asks for help from inside help. If the dialog let that in, calls would reach 2; the
        // condition keeps such a failure from recursing without end.
        if (++calls == 1) dialog->Help(&request);
    };
    auto& field = TProbe::ReDefine(dialog, {.nId = 101, .bAction = askAgain});
    dialog->Activate({.lModal = false});
    EXPECT_TRUE(GetWindowLongA(dialog->hWnd, GWL_EXSTYLE) & WS_EX_CONTEXTHELP);

    request.hItemHandle = field.hWnd;
    // With topic 0 the control is passed over and calls stays 0; with topic 1 it is asked once.
    for (const int topic : {0, 1}) {
        field.nHelpId = topic;
        dialog->SendMsg(WM_HELP, 0, reinterpret_cast<LPARAM>(&request));
        EXPECT_EQ(calls, topic);
    }
    EXPECT_EQ(dialog->lHelpIcon, false);
}

TEST_F(Dialog, ALogOffAsksTheCloseCheckAndTheFirstResultStands) {
    auto dialog = TwoFields();
    bool mayClose = false;
    dialog->bStart = [&] {
        // An answer of false to WM_QUERYENDSESSION refuses the end of the session.
        EXPECT_FALSE(dialog->SendMsg(WM_QUERYENDSESSION));
        mayClose = true;
        EXPECT_TRUE(dialog->SendMsg(WM_QUERYENDSESSION));
        dialog->End(7);
    };
    dialog->Activate({.bValid = [&](TWindow&) { return mayClose; }});
    // The log off that was let through has already given 2, and the later End(7) does not replace
    // it.
    EXPECT_EQ(dialog->nResult, 2);
}

TEST_F(Dialog, ReportsMistakesInItsDefinition) {
    auto twice = Form();
    TProbe::ReDefine(twice, {.nId = 101});
    EXPECT_EQ(ErrorOf([&] { TProbe::ReDefine(twice, {.nId = 101}); }).operation, "No:    101");

    auto missing = Form();
    TProbe::ReDefine(missing, {.nId = 999});
    // An id that the resource lacks comes to light only at activation, while a repeated one is
    // reported at once by ReDefine.
    EXPECT_EQ(ErrorOf([&] { missing->Activate(); }).description, "Non defined Id");
    EXPECT_EQ(missing->hWnd, nullptr);

    EXPECT_EQ(ErrorOf([] { TDialog::New({.cResName = 77})->Activate(); }).operation,
              "\r\n" + std::string(22, ' ') + "Resource:         77");
}

TEST_F(Dialog, AnExceptionEndsEveryModalDialogUpToWhereItIsCaught) {
    auto outer = TwoFields();
    auto inner = Form();
    TProbe::ReDefine(inner, {.nId = 201, .bAction = [] { throw Abandon{}; }});
    outer->bStart = [&] {
        // The first activation is caught here, inside the outer dialog, which goes on and can be
        // used again.
        EXPECT_FALSE(Recover([&] { inner->Activate(); }));
        EXPECT_TRUE(IsWindowEnabled(outer->hWnd));
        // Nothing catches this one before the outer activation, so it ends both dialogs and the
        // next line is not reached.
        inner->Activate();
        ADD_FAILURE() << "went on after an abandon";
    };
    user::Drive([&] { EXPECT_FALSE(Recover([&] { outer->Activate(); })); },
                [&] {
                    // One click for each activation of the inner dialog.
                    user::Click(GetDlgItem(user::AwaitWindow("Form"), 201));
                    user::Click(GetDlgItem(user::AwaitWindow("Form"), 201));
                });
    EXPECT_EQ(outer->hWnd, nullptr);
    // No message loop is left counted as running.
    EXPECT_FALSE(LWRUNNING());
}

TEST_F(Dialog, AnExceptionFromBeforeItsWindowEndsItToo) {
    const auto other = TWindow::New({});
    other->bCommNotify = [](int, int) { throw Abandon{}; };
    auto dialog = TwoFields();
    dialog->bStart = [&] {
        ADD_FAILURE() << "ran with an abandon pending";
        // Ends the dialog if it does start, so that a failure does not leave the test waiting.
        dialog->End();
    };
    // This call returns normally: the exception thrown in the handler is kept, and the activation
    // below throws it on.
    SendMessageA(other->hWnd, WM_COMMNOTIFY, 0, 0);
    EXPECT_THROW(dialog->Activate(), Abandon);
}

TEST_F(Dialog, LooksTheSameAtEveryActivation) {
    auto dialog = TwoFields();
    std::vector<Pixels> looks;
    for (int time = 0; time < 2; ++time) {
        dialog->Activate({.lModal = false});
        user::AwaitWindow("Fields");
        const HWND field = dialog->aControls[1]->hWnd;
        // Column 2 counts double. Were the doubling applied to the stored place again, the second
        // round would give 8.
        EXPECT_EQ(RectInParent(field).left, 4);
        looks.emplace_back(field);
        dialog->End();
    }
    EXPECT_TRUE(looks[0] == looks[1]);
}

TEST_F(Dialog, OutlivesItsOwner) {
    auto frame = TwoFields();
    frame->Activate({.lModal = false});
    // The owner is a control of the frame, not the frame itself.
    auto dialog = Form(frame->aControls[0].get());
    dialog->Activate({.lModal = false});

    frame->aControls[0]->End();
    // The dialog lets go of its owner when that ends, and must still close and give a result
    // without one.
    ASSERT_EQ(dialog->oWnd, nullptr);
    EXPECT_TRUE(dialog->End(5));
    EXPECT_EQ(dialog->nResult, 5);
}

}  // namespace
}  // namespace ze
