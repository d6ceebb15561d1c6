#include "controls/status_bar.h"
#include "data/command_server.h"
#include "kit/menu.h"
#include "kit/timer.h"
#include "kit/tray_icon.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "services/drives.h"

namespace ze {
namespace {

constexpr UINT kPollMilliseconds = 100;
constexpr POINT kOffScreen{ColumnToPixels(1000), RowToPixels(1000)};

std::string Title(const std::string& name) {
    const std::string capitalized = UPPER(name.substr(0, 1)) + LOWER(name).erase(0, 1);
    return "Server " + capitalized + ' ' + DriveOf() + '\\' + CURDIR();
}

}  // namespace

void SERVER(const std::string& cName) {
    bool isBusy = false;
    const std::string title = Title(cName);
    const auto icon = TIcon::New("ICONA");
    const auto window =
        TWindow::New({.aRect = RECT{kOffScreen.x, kOffScreen.y, kOffScreen.x, kOffScreen.y},
                      .cCaption = title,
                      .oIcon = icon});
    TMsgBar::New(window, {.lClock = true, .lDate = true, .lKbd = true, .l2007 = true});
    window->bValid = [&](TWindow&) {
        if (isBusy) PostQuitMessage(0);  // ends a command's wait for a table, or its message
        return true;
    };

    const auto tray = TTrayIcon::New(icon, title);
    tray->bRClicked = [&](int nRow, int nCol, int) { MENUSERVER(*window, *tray, nRow, nCol); };

    const auto poll = [&] {
        const ScopedValue busy{isBusy, true};
        SERVERGO(NamePart(cName));
    };
    TTimer timer{kPollMilliseconds, poll};
    timer.Activate();
    window->Activate();
}

void MENUSERVER(TWindow& oWnd, TTrayIcon& oTray, int nRow, int nCol) {
    TMenu::New({{"Chiudi", [&] { oWnd.End(); }}})->Activate(nRow, nCol, oTray);
}

}  // namespace ze
