// The other process of the data services' tests. What it does depends on its file's name:
//
//     SERVER.EXE       a command server with routines, which write their calls into CALLS;
//                      REINDEX then waits while the file HOLD exists, and SINCWEB writes the
//                      file SINCWEB and the server's process id, waits for RELEASE, and writes
//                      "done" into CALLS
//     ZUDUDUDUV.EXE    an updater, which writes its argument there
//     any other        a station: does what its arguments say, and writes READY
//
// A station then keeps what it holds until the file RELEASE exists. One with a view then writes
// the initials of the records that the view shows into WALK, and ends. One with "server-view" has
// its view built by the command server, beside a view of its own in a second area. One that changes
// a town, `towns NAME FIELD VALUE`, puts VALUE into that field of the town, or deletes it when
// FIELD is DELETE, with both orders of TOWNS open.

#include <fstream>

#include "data/bags.h"
#include "data/command_server.h"
#include "data/commands.h"
#include "data/session.h"
#include "data/system_lock.h"
#include "data/table_access.h"
#include "data/views.h"
#include "data/waiting.h"
#include "runtime/text.h"
#include "services/paths.h"
#include "services/program.h"

namespace ze {
namespace {

void Note(const std::string& call) { std::ofstream("CALLS", std::ios::app) << call << ';'; }

void AwaitFile(const char* name) {
    Persist([name] { return FILE(name); });
}

void Host() {
    hostRoutines = {.Manutenzione =
                        [](bool flag) {
                            Note(flag ? "true" : "Manutenzione(false)");
                            Persist([] { return !FILE("HOLD"); });
                        },
                    .AggiornaDatabase = [] { Note("AggiornaDatabase"); },
                    .SincWeb =
                        [] {
                            Note("SincWeb");
                            MEMOWRIT("SINCWEB" + std::to_string(GetCurrentProcessId()), "");
                            AwaitFile("RELEASE");
                            Note("done");
                        }};
    SERVER("SERVER.EXE");
}

std::string Initials() {
    std::string initials;
    for (DBGOTOP(); !DBEOF(); DBSKIP()) initials += FIELDGET("NAME").AsText().front();
    return initials;
}

void ChangeTown(const std::string& name, const std::string& field, const std::string& value) {
    DBOPEN({.cFile = "TOWNS", .lShared = true});
    ORDADD("BYNAME");
    ORDADD("BYZONE");
    DBLOCATE([&] { return RTRIM(FIELDGET("NAME").AsText()) == name; });
    DBLOCK(true);
    field == "DELETE" ? DBDELETE() : FIELDPUT(field, value);
    DBCOMMIT();
    DBUNLOCK();
}

void Station(const Arguments& arguments) {
    const std::string& action = arguments.at(0);
    const bool hasView = action == "view" || action == "server-view";
    if (action == "towns") {
        ChangeTown(arguments.at(1), arguments.at(2), arguments.at(3));
    } else if (action == "view") {
        DBOPEN({.cFile = "PEOPLE", .lShared = true});
        DBSETVIEW({.cFor = arguments.at(1), .cKey = "NAME"});
    } else if (action == "server-view") {
        // With a view of its own in another area, whose bag the server needs too.
        DBOPEN({.cFile = "PEOPLE", .lShared = true});
        DBOPEN({.lNew = true, .cFile = "PEOPLE", .cAlias = "OTHER", .lShared = true});
        DBSETVIEW({.cFor = "CITY = 'ROMA'", .cKey = "NAME"});
        DBSELECTAREA("PEOPLE");
        DBSETVIEW({.cFor = arguments.at(1), .cKey = "NAME", .lServer = true});
    } else if (action == "system-lock") {
        SETUSER("OTHER");
        SLOCK();
    } else if (action == "send") {
        for (int i = 0; i < 20; ++i) CMDSINCWEB();
    } else {
        DBOPEN({.cFile = "PEOPLE", .lShared = action != "exclusive"});
        if (action == "record-lock") DBLOCK(true);
    }
    const std::string id = std::to_string(GetCurrentProcessId());
    MEMOWRIT("READY" + id, "");
    AwaitFile("RELEASE");
    if (hasView) MEMOWRIT("WALK" + id, Initials());
}

void Main(const Arguments& arguments) {
    const std::string name = UPPER(NamePart(ProgramPath()));
    if (name == "SERVER.EXE") return Host();
    if (name == "ZUDUDUDUV.EXE") return Note("updater " + arguments.at(0));
    Station(arguments);
}

}  // namespace
}  // namespace ze

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return ze::RunProgram(ze::Main); }
