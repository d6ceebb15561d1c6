// What works without a visible window: timers and the tray icon.
#include "kit/menu.h"
#include "kit/timer.h"
#include "kit/tray_icon.h"
#include "support/window_fixture.h"
// After <windows.h>, which it needs.
#include <shellapi.h>

namespace ze {
namespace {

using Timer = WindowTest;
using TrayIcon = WindowTest;

TEST_F(Timer, StopsFromItsOwnActionAndPassesOnAnAbandon) {
    int ticks = 0;
    std::optional<TTimer> brief;
    brief.emplace(10, [&] {
        // Destroys the timer while its own action is running.
        if (++ticks == 2) brief.reset();
    });
    brief->Activate();
    STOPUNTIL([&] { return !brief; });

    TTimer failing(100, [] { throw Abandon{}; });
    failing.Activate();
    // The condition is never true, so the exception from the timer's action is the one way out of
    // the loop.
    EXPECT_THROW(STOPUNTIL([] { return false; }), Abandon);
    // The loop ran for another 100 ms, ten times the first timer's interval, without a further
    // tick.
    EXPECT_EQ(ticks, 2);
}

// The shell refuses to change an icon that it does not have.
bool ShellHasIconOf(HWND hWnd) {
    // No flags are set, so the call changes nothing and its answer tells just whether the icon
    // exists.
    NOTIFYICONDATAA icon{.cbSize = NOTIFYICONDATAA_V2_SIZE, .hWnd = hWnd};
    return Shell_NotifyIconA(NIM_MODIFY, &icon);
}

TEST_F(TrayIcon, OwnsTheMenuOfARightClickAndLeavesWhenEnded) {
    const auto tray = TTrayIcon::New(TIcon::New("ICONA"), "Tip");
    // Kept apart, as the tray's own handle is null once it has ended.
    const HWND hWnd = tray->hWnd;
    EXPECT_TRUE(ShellHasIconOf(hWnd));

    const auto menu = TMenu::New({{"Close", [&] { tray->End(); }}});
    tray->bRClicked = [&](int nRow, int nCol, int) { menu->Activate(nRow, nCol, *tray); };
    user::Drive([&] { STOPUNTIL([&] { return !tray->hWnd; }); },
                [&] {
                    tray->PostMsg(TTrayIcon::kMsgMouse, 0, WM_RBUTTONUP);
                    // "#32768" is the system's class for menus. Until one is up the search gives
                    // null, which counts as not visible.
                    const auto popup = [] { return FindWindowA("#32768", nullptr); };
                    user::WaitUntil([&] { return IsWindowVisible(popup()); }, "the menu");
                    user::Click(popup());
                });
    EXPECT_FALSE(ShellHasIconOf(hWnd));
}

}  // namespace
}  // namespace ze
