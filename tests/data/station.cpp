// The other process of the data services' tests. What it does depends on its file's name:
//
//     SERVER.EXE       a command server with routines, which write their calls into CALLS
//     ZUDUDUDUV.EXE    an updater, which writes its argument there
//     any other        a station: does what its arguments say, and writes READY
//
// A station then keeps what it holds until the file RELEASE exists.

#include <fstream>

#include "data/command_server.h"
#include "data/commands.h"
#include "data/session.h"
#include "data/system_lock.h"
#include "data/table_access.h"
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
    hostRoutines = {.Manutenzione = [](bool flag) { Note(flag ? "true" : "Manutenzione(false)"); },
                    .AggiornaDatabase = [] { Note("AggiornaDatabase"); },
                    .SincWeb =
                        [] {
                            Note("SincWeb");
                            AwaitFile("RELEASE");
                        }};
    SERVER("SERVER.EXE");
}

void Station(const std::string& action) {
    if (action == "system-lock") {
        SETUSER("OTHER");
        SLOCK();
    } else if (action == "send") {
        for (int i = 0; i < 20; ++i) CMDSINCWEB();
    } else {
        DBOPEN({.cFile = "PEOPLE", .lShared = action != "exclusive"});
        if (action == "record-lock") DBLOCK(true);
    }
    MEMOWRIT("READY" + std::to_string(GetCurrentProcessId()), "");
    AwaitFile("RELEASE");
}

void Main(const Arguments& arguments) {
    const std::string name = UPPER(NamePart(ProgramPath()));
    if (name == "SERVER.EXE") return Host();
    if (name == "ZUDUDUDUV.EXE") return Note("updater " + arguments.at(0));
    Station(arguments.at(0));
}

}  // namespace
}  // namespace ze

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return ze::RunProgram(ze::Main); }
