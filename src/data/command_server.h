// The command server, SERVER.EXE: it runs in the stations' data folder and carries out their
// command files (command_file.h), one at a time. Several may run there, from several computers:
// each command is carried out by one of them, and by another only once that one has been killed.
// All that shows of it is an icon in the notification area.
#pragma once

#include <functional>
#include <string>

namespace ze {

class TTrayIcon;
class TWindow;

// A program that hosts the server registers its routines here before it calls SERVER. A command
// whose routine is missing is a run-time error.
struct HostRoutines {
    std::function<void(bool)> Manutenzione;  // REINDEX, with false
    std::function<void()> AggiornaDatabase;  // UPDATEDB
    std::function<void()> SincWeb;           // SINCWEB
};

inline HostRoutines hostRoutines;

// The server's main function, which returns when the user has closed it. `cName` is the program's
// file name, with or without a folder.
void SERVER(const std::string& cName);

// The icon's menu.
void MENUSERVER(TWindow& oWnd, TTrayIcon& oTray, int nRow, int nCol);

// Carries out the first command file of the current folder that no other server is working on, if
// there is one, and deletes it. One that fails is set aside and reported. `cName`, without a
// folder, is passed on to the updater.
void SERVERGO(const std::string& cName);

}  // namespace ze
