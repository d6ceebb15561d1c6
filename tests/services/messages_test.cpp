/*
 * Checks the message boxes and the wait popup, which are both reached through POPMSG. The fixture
 * keeps an active window beneath them, because a box takes it as owner and the popup disables it
 * while it is up. The popup lives on between calls: one call opens it, later ones change it, and a
 * call without arguments closes it and enables the window again. The tests therefore depend on the
 * order of their calls, and read the result from the real windows.
 */
#include "services/messages.h"

#include <commctrl.h>

#include "services/fixture.h"

namespace ze {
namespace {

class Messages : public ServicesTest {
protected:
    Messages() {
        window->Show();
        SetForegroundWindow(window->hWnd);
        user::AwaitWindow("Beneath");
        AwaitActivation();
    }
    // Closes a popup that a test left up while the window beneath still exists, as members are
    // destroyed only after this body.
    ~Messages() override { POPMSG(); }

    // A window manager may take the activation away for a moment, whenever messages are handled.
    void AwaitActivation() const {
        user::WaitUntil([this] { return GetActiveWindow() == window->hWnd; }, "the activation");
    }

    // Gives the texts that a user can read. Hidden children and empty labels are left out, so an
    // expected list also proves that no other text shows.
    static Texts Labels(HWND popup) {
        Texts texts;
        for (const HWND child : Children(popup)) {
            const std::string text = WindowText(child);
            if (IsWindowVisible(child) && !text.empty()) texts.push_back(text);
        }
        return texts;
    }

    const std::shared_ptr<TWindow> window = TWindow::New({.cCaption = "Beneath"});
};

TEST_F(Messages, EachKindHasItsButtonsAndItsAnswer) {
    struct Case {
        MsgKind kind;
        std::vector<int> buttons;
        int defaultButton;
        int pressed;
        bool agreed;
    };
    // The pressed button comes back unchanged in nButton, while the answer as a bool is true for
    // IDOK and IDYES and false for IDNO and IDCANCEL.
    const Case cases[] = {
        {MsgKind::kInformation, {IDOK}, IDOK, IDOK, true},
        {MsgKind::kOkCancel, {IDOK, IDCANCEL}, IDOK, IDCANCEL, false},
        {MsgKind::kYesNoCancel, {IDYES, IDNO, IDCANCEL}, IDYES, IDCANCEL, false},
        {MsgKind::kYesNo, {IDYES, IDNO}, IDYES, IDYES, true},
        {MsgKind::kYesNoDefaultNo, {IDYES, IDNO}, IDNO, IDNO, false},
        {MsgKind::kStop, {IDOK, IDCANCEL}, IDOK, IDOK, true},
    };
    for (const Case& c : cases) {
        AwaitActivation();
        boxes.answers = {c.pressed};
        const MsgAnswer answer = POPMSG("one;two", c.kind);
        EXPECT_EQ(answer.nButton, c.pressed);
        EXPECT_EQ(bool{answer}, c.agreed);

        const MessageBoxes::Box& box = boxes.shown.back();
        EXPECT_EQ(box.title + '|' + box.text, "Attenzione|one\r\ntwo");
        EXPECT_EQ(box.buttons, c.buttons);
        EXPECT_EQ(box.defaultButton, c.defaultButton);
        EXPECT_EQ(box.owner, window->hWnd);
    }
    // A kind outside the table gives a refusal without a box, so the number of boxes stays that of
    // the cases.
    EXPECT_FALSE(POPMSG("no such kind", MsgKind{7}));
    EXPECT_EQ(boxes.shown.size(), std::size(cases));
}

TEST_F(Messages, OnlyOemTextIsConverted) {
    // In the OEM code page 0x85 is the a with a grave accent, which is 0xE0 in the ANSI one. The
    // second text already holds 0xE0 and must pass through unchanged.
    POPMSG("citt\x85", MsgKind::kInformation);
    POPMSG("citt\xE0", MsgKind::kInformation);
    EXPECT_THAT(boxes.TakeTexts(), ElementsAre("citt\xE0", "citt\xE0"));
}

TEST_F(Messages, ThePopupHoldsTheWindowBeneathUntilItCloses) {
    const std::string text = "Elaborazione in corso...\r\nAttendere prego";
    POPMSG({.cText = "Elaborazione in corso...;Attendere prego"});
    const HWND popup = user::AwaitWindow("Attendere");
    EXPECT_THAT(CutTexts(popup), IsEmpty());
    Screenshot(popup, "wait_text");
    EXPECT_FALSE(IsWindowEnabled(window->hWnd));

    // While a popup is up, a further text is ignored unless lSetText comes with it.
    POPMSG({.cText = "ignored"});
    EXPECT_THAT(Labels(popup), ElementsAre(text));
    POPMSG({.cText = "changed", .lSetText = true, .nPos = 1});
    EXPECT_THAT(Labels(popup), ElementsAre("changed"));
    // CURMSG still gives the opening text as it was passed, semicolon included: neither the
    // changed label nor the line break shows up here.
    EXPECT_EQ(CURMSG(), "Elaborazione in corso...;Attendere prego");

    // Neither key takes it away: the window beneath stays disabled, and only the popup says why.
    for (const auto& [key, modifier] : {std::pair{VK_F4, VK_MENU}, {VK_ESCAPE, 0}}) {
        user::Press(key, modifier);
        EXPECT_TRUE(IsWindowVisible(popup)) << key;
    }
    Screenshot(popup, "wait_after_keys");
    EXPECT_THAT(Labels(popup), ElementsAre("changed"));

    POPMSG();
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_TRUE(IsWindowEnabled(window->hWnd));
    EXPECT_EQ(CURMSG(), std::nullopt);
    AwaitActivation();
}

// Those of the waits for tables, locks and views first.
TEST_F(Messages, ThePopupShowsItsWholeText) {
    struct Case {
        WaitArgs args;
        const char* picture;
    };
    const Case cases[] = {
        {{.cText = "E' in corso un'operazione di sistema..."}, "wait_open"},
        {{.cText = "Spegnere tutti i terminali...", .cTitle = "Attenzione"}, "wait_exclusive"},
        {{.cText = "Il sistema \xE8 momentaneamente occupato..."}, "wait_busy"},
        {{.cText = "Elaborazione in corso..."}, "wait_view"},
        {{.cText = "Wide: WWWWWWWWWWWWWWWWWWWW;" + std::string(3, 'M') + ";;i"}, "wait_lines"},
        {{.cText = "Copia in corso: attendere la fine dell'operazione prima di spegnere il "
                   "computer o di scollegarlo dalla rete;MMMMMMMMMMMMMMMM",
          .nMin = 0},
         "wait_wrapped"},
    };
    for (const Case& c : cases) {
        POPMSG(c.args);
        const HWND popup = user::AwaitWindow(c.args.cTitle);
        EXPECT_THAT(CutTexts(popup), IsEmpty()) << *c.args.cText;
        Screenshot(popup, c.picture);
        // Each popup is closed before the next one opens; otherwise the next text would be
        // ignored.
        POPMSG();
    }
}

TEST_F(Messages, APopupOpenedAgainWithItsOwnTextShowsTheSame) {
    const std::string oem = "Costo \x9C 10";  // a pound sign in the OEM code page
    POPMSG({.cText = oem});
    const std::optional<std::string> earlier = CURMSG();
    EXPECT_EQ(earlier, oem);
    POPMSG();
    // CURMSG gave back the OEM bytes and not the shown ones, so this opening converts 0x9C to 0xA3
    // once, just as the first did.
    POPMSG({.cText = earlier});
    const HWND popup = user::AwaitWindow("Attendere");
    EXPECT_THAT(Labels(popup), ElementsAre("Costo \xA3 10"));
    POPMSG();
}

TEST_F(Messages, ABoxClosesThePopupFirst) {
    POPMSG({.cText = "  "});
    const HWND popup = user::AwaitWindow("Attendere");
    // The blanks are trimmed, but a popup is open, so the result is an empty text and not nullopt.
    EXPECT_EQ(CURMSG(), "");
    // Runs while the box is up, so the popup must be gone by then, and the box belongs to the
    // window beneath.
    boxes.whileUp = [&](HWND) { EXPECT_FALSE(IsWindow(popup)); };
    POPMSG("Fatto.", MsgKind::kInformation);
    EXPECT_EQ(boxes.shown.at(0).owner, window->hWnd);
    EXPECT_EQ(CURMSG(), std::nullopt);
    EXPECT_TRUE(IsWindowEnabled(window->hWnd));
}

TEST_F(Messages, APopupOverNoActiveWindowDisablesAndEnablesNothing) {
    window->Hide();
    SetActiveWindow(nullptr);
    user::WaitUntil([] { return GetActiveWindow() == nullptr; }, "no window to be active");
    for (const bool pageMode : {false, true}) {
        // Both states are needed: a window that starts enabled shows a wrong disabling, and one
        // that starts disabled shows a wrong enabling at the close.
        for (const bool enabled : {true, false}) {
            EnableWindow(window->hWnd, enabled);
            POPMSG({.cText = "Attendere prego", .lPageMode = pageMode});
            const HWND popup = user::AwaitWindow("Attendere");
            EXPECT_EQ(IsWindowEnabled(window->hWnd) != 0, enabled);
            POPMSG();
            EXPECT_FALSE(IsWindow(popup));
            EXPECT_EQ(IsWindowEnabled(window->hWnd) != 0, enabled);
            EXPECT_FALSE(IsWindowVisible(window->hWnd));
        }
    }
    EnableWindow(window->hWnd, true);
    window->Show();
    SetForegroundWindow(window->hWnd);
    AwaitActivation();
}

TEST_F(Messages, ThePopupsBarFollowsThePosition) {
    // The upper limit and the position 70,000 do not fit in 16 bits. Cut to a word, 70,000 would
    // read back as 4,464.
    POPMSG({.cText = "Copia dei file in corso...", .cTitle = "Copia", .nMin = 10, .nMax = 100'000});
    const HWND popup = user::AwaitWindow("Copia");
    POPMSG({.cText = "", .nPos = 70'000});
    const HWND bar = Children(popup).at(2);
    EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 70'000);
    EXPECT_EQ(SendMessageA(bar, PBM_GETRANGE, true, 0), 10);
    EXPECT_THAT(Labels(popup), ElementsAre("Copia dei file in corso..."));
    EXPECT_THAT(CutTexts(popup), IsEmpty());
    user::Settle();
    Screenshot(popup, "wait_bar");
}

TEST_F(Messages, ThePagePopupCountsWhatIsAnnounced) {
    const std::string caption = "Sto stampando la pagina n.:";
    POPMSG({.lNextPage = true});
    EXPECT_TRUE(IsWindowEnabled(window->hWnd));

    POPMSG({.cTitle = "ignored", .lPageMode = true});
    const HWND popup = user::AwaitWindow("Attendere");
    // No page is announced yet, so the number is missing from the list; the two announcements
    // below make it 2.
    EXPECT_THAT(Labels(popup), ElementsAre(caption));
    POPMSG({.lNextPage = true});
    POPMSG({.lNextPage = true});
    EXPECT_THAT(Labels(popup), ElementsAre(caption, "2"));
    EXPECT_THAT(CutTexts(popup), IsEmpty());
    EXPECT_EQ(CURMSG(), std::nullopt);
    user::Settle();
    Screenshot(popup, "wait_pages");

    // The user may dismiss this one, and the work goes on without it.
    user::Press(VK_ESCAPE);
    EXPECT_FALSE(IsWindow(popup));
    POPMSG({.lNextPage = true});
    POPMSG();
    EXPECT_TRUE(IsWindowEnabled(window->hWnd));
}

}  // namespace
}  // namespace ze
