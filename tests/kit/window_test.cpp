/*
 * Drives a real window with keys, mouse and messages and checks what its handlers receive, how
 * long the object lives and how exceptions travel. Where a loop has to run, one function runs it
 * while another acts as the user. Exceptions thrown in a handler are kept and thrown again by the
 * next call that handles messages, which is why several tests follow a message with SYSREFRESH.
 */
#include "kit/window.h"

#include <commctrl.h>

#include "kit/menu.h"
#include "runtime/key_handlers.h"
#include "support/window_fixture.h"

namespace ze {
namespace {

using Window = WindowTest;

std::shared_ptr<TWindow> Plain() {
    return TWindow::New({.aRect = RECT{100, 100, 400, 300}, .cCaption = "Plain"});
}

TEST_F(Window, RunsTheMainLoopUntilItsCloseCheckAgrees) {
    auto window = Plain();
    int asked = 0;
    // Refuses the first Alt+F4 and agrees to the second, so the loop must outlast one request to
    // close.
    window->bValid = [&](TWindow&) { return ++asked == 2; };
    window->SetColor({}, RGB(1, 2, 3));
    user::Drive([&] { window->Activate(); },
                [&] {
                    const HWND hWnd = user::AwaitWindow("Plain");
                    EXPECT_EQ(GETWNDAPP(), hWnd);
                    EXPECT_EQ(Pixels(hWnd).at(5, 5), RGB(1, 2, 3));
                    user::Press(VK_F4, VK_MENU);
                    user::Press(VK_F4, VK_MENU);
                });
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(WNDMAIN(), nullptr);
}

TEST_F(Window, OffersKeysToBindingsFirstAndShowsMenusAndTips) {
    auto window = Plain();
    std::string events;
    window->bKeyDown = [&](int nKey, LPARAM) { return events += static_cast<char>(nKey), 0; };
    SETKEY('B', [&] { events += "bound"; });
    // Key bindings do not belong to the window, so this one is taken back even if the test fails
    // early.
    const AtExit unbind([] { SETKEY('B', nullptr); });
    const auto menu = TMenu::New({{"One", nullptr}, {}, {"Two", [&] { events += "two"; }}});
    window->bRClicked = [&](int nRow, int nCol, int) { menu->Activate(nRow, nCol, *window); };
    window->cToolTip = "A tip";

    user::Drive([&] { window->Activate(); },
                [&] {
                    const HWND hWnd = user::AwaitWindow("Plain");
                    // The A key has no binding and reaches bKeyDown; B is bound, so its action
                    // runs and bKeyDown does not see it.
                    user::Type("ab");
                    user::Hover(hWnd);
                    user::WaitUntil(
                        [] { return IsWindowVisible(FindWindowA(TOOLTIPS_CLASSA, nullptr)); },
                        "the tip");
                    user::RightClick(hWnd, POINT{20, 20});
                    // With nothing chosen yet, Up goes to the last item, "Two", past the
                    // separator. These keys belong to the menu and add nothing to the events.
                    user::Press(VK_UP);
                    user::Press(VK_RETURN);
                    window->PostMsg(WM_CLOSE);
                });
    EXPECT_EQ(events, "Aboundtwo");
}

TEST_F(Window, OutlivesTheMessageInWhichItsLastPointerIsDropped) {
    auto window = Plain();
    const std::weak_ptr watch = window;
    const HWND hWnd = window->hWnd;
    window->bCommNotify = [&](int, int) {
        // Drops the last pointer from within the window's own handler; the object must live until
        // the message is done, and the window goes right after.
        window.reset();
        EXPECT_FALSE(watch.expired());
    };
    SendMessageA(hWnd, WM_COMMNOTIFY, 0, 0);
    EXPECT_FALSE(IsWindow(hWnd));
}

TEST_F(Window, ThePumpRethrowsAndLeavesAQuitForTheLoopsOutside) {
    auto window = Plain();
    window->bCommNotify = [](int, int) { throw Abandon{}; };
    // A posted message is handled inside SYSREFRESH, so the exception comes out there; SendMsg
    // passes it on to its own caller.
    window->PostMsg(WM_COMMNOTIFY);
    EXPECT_THROW(SYSREFRESH(), Abandon);
    EXPECT_THROW(window->SendMsg(WM_COMMNOTIFY), Abandon);

    PostQuitMessage(0);
    // SYSREFRESH reports the quit by its answer and leaves it in the queue, where STOPUNTIL and
    // then PeekMessageA still find it. The last call removes it, or the next test would quit.
    EXPECT_FALSE(SYSREFRESH());
    EXPECT_THROW(STOPUNTIL([] { return false; }), Quit);
    MSG quit;
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(Window, AnAbandonOnItsWayOutDoesNotSwallowAQuit) {
    auto window = Plain();
    window->bCommNotify = [](int quit, int) { quit ? throw Quit{} : throw Abandon{}; };
    for (const bool quitFirst : {false, true}) {
        // The plain Windows call does not rethrow, so two exceptions are pending at once. Quit
        // must win in either sequence, and one SYSREFRESH settles both.
        SendMessageA(window->hWnd, WM_COMMNOTIFY, quitFirst, 0);
        SendMessageA(window->hWnd, WM_COMMNOTIFY, !quitFirst, 0);
        EXPECT_THROW(SYSREFRESH(), Quit);
        EXPECT_NO_THROW(SYSREFRESH());
    }
}

}  // namespace
}  // namespace ze
