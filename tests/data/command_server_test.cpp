#include "data/command_server.h"

#include <chrono>

#include "data/commands.h"
#include "data/session.h"
#include "data/shared_folder.h"
#include "data/table_records.h"
#include "data/views.h"
#include "kit/timer.h"
#include "kit/tray_icon.h"
#include "runtime/variables.h"
#include "services/area_close.h"
#include "support/host_link.h"
#include "support/memory_file_system.h"

namespace ze {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

class CommandServer : public SharedFolderTest {
protected:
    HWND ServerWindow() const {
        return FindWindowA(nullptr, ("Server Server.exe " + folder.path()).c_str());
    }

    // By the time its window exists, the server has done its start-up sweep.
    void Start(const std::string& program) {
        COPYFILE(program, "SERVER.EXE");
        EXPECT_FALSE(ISSERVERRUNNING());
        server.emplace("SERVER.EXE");
        user::WaitUntil([&] { return ServerWindow(); }, "the server");
        EXPECT_TRUE(ISSERVERRUNNING());
    }

    // Two servers on the folder, as on two computers that share it.
    void StartTwo() {
        COPYFILE(StationProgram(), "SERVER.EXE");
        server.emplace("SERVER.EXE");
        second.emplace("SERVER.EXE");
        const std::string title = "Server Server.exe " + folder.path();
        user::WaitUntil([&] { return WindowsTitled(title).size() == 2; }, "the servers");
    }

    static std::vector<HWND> WindowsTitled(const std::string& title) {
        std::vector<HWND> windows;
        for (HWND each = nullptr; (each = FindWindowExA(nullptr, each, nullptr, title.c_str()));)
            windows.push_back(each);
        return windows;
    }

    // Until the servers have either both carried out the first command, or one of them the second.
    static void AwaitEitherOf(const std::function<bool()>& both, const std::string& second) {
        user::WaitUntil([&] { return both() || Contains(MEMOREAD("CALLS").value_or(""), second); },
                        "a server to pass over the first command");
    }

    static void AwaitCalls(const std::string& calls) {
        user::WaitUntil([&] { return MEMOREAD("CALLS") == calls; }, calls);
    }

    static HWND AwaitServerBox() {
        HWND box = nullptr;
        user::WaitUntil([&] { return IsWindowVisible(box = FindWindowA(nullptr, "Attenzione")); },
                        "the server's message");
        return box;
    }

    // The text of the server's message box, which is then answered.
    static std::string DismissServerBox(int button) {
        const HWND box = AwaitServerBox();
        std::string text = TextIn(box);
        PostMessageA(box, WM_COMMAND, button, 0);
        user::WaitUntil([&] { return !IsWindow(box); }, "the message to close");
        return text;
    }

    // Builds the view with lServer, and answers whether the work was done in this process.
    static bool IsBuiltHere(ViewArgs args) {
        bool here = false;
        const RecordTest test = args.bFor ? args.bFor : CompileCondition(args.cFor);
        args.bFor = [&] { return (here = true) && test(); };
        args.lServer = true;
        DBSETVIEW(args);
        return here;
    }

    static void WriteCommand(const std::string& name, const std::string& lines) {
        MEMOWRIT("DRAFT", "[Command]\r\nCommand=" + STRTRAN(lines, "\n", "\r\n"));
        FRENAME("DRAFT", name + ".INI");
    }

    std::optional<Process> server;
    std::optional<Process> second;
};

// The real disk, with a count of the looks at the server's program and at command files.
class LookCounter final : public FileSystem {
public:
    OsResult<std::unique_ptr<File>> Open(const std::string& name, OpenMode mode) override {
        if (mode.access != OpenMode::kRead && UPPER(NamePart(name)) == "SERVER.EXE") ++serverLooks;
        return disk_.Open(name, mode);
    }
    OsError Erase(const std::string& name) override { return disk_.Erase(name); }
    OsError Rename(const std::string& from, const std::string& to) override {
        return disk_.Rename(from, to);
    }
    std::vector<DirectoryEntry> List(const std::string& pattern) override {
        if (pattern.ends_with(".INI")) ++commandLooks;
        return disk_.List(pattern);
    }
    std::string FullName(const std::string& name) override { return disk_.FullName(name); }

    int serverLooks = 0;
    int commandLooks = 0;

private:
    FileSystem& disk_ = *fileSystem;
};

TEST_F(CommandServer, BuildsTheSameViewsAsTheStationWould) {
    Start(ServerProgram());
    USER();
    MakePeople();
    DBGOTO(1);
    DBDEL();
    const ViewArgs views[] = {
        {.cFor = "CITY != \"BARI\""},
        {.cFor = " .T. ", .cKey = "FIELD -> CITY", .lUnique = true},
        {.cFor = "PEOPLE->NAME > 'B' .AND. !(';' $ NAME)", .cKey = "-RECNO()"},
        {.cFor = ".F."}};
    for (const ViewArgs& view : views) {
        DBSETVIEW(view);
        const std::string expected = Initials();
        DBSETVIEW({.cFor = "NAME = 'A'"});
        EXPECT_FALSE(IsBuiltHere(view)) << view.cFor;
        EXPECT_EQ(Initials(), expected);
        EXPECT_EQ(ORDBAGNAME(), ViewBag(1));
    }
    EXPECT_FALSE(FILE("CMD_*"));
    DBCLOSE();
    EXPECT_FALSE(NETUSED("PEOPLE"));
}

TEST_F(CommandServer, IsNotAskedForWhatACommandFileCannotCarry) {
    Start(ServerProgram());
    MakePeople();
    const PrivateVariable wanted{"cWanted", "PISA"};
    {
        const AreaScope inFreeArea{0};
        DBOPEN({.cFile = "PEOPLE", .cAlias = "OTHER", .lShared = true});
        DBGOTO(2);
    }
    const ViewArgs views[] = {{.bFor = [] { return FIELDGET("CITY") == "PISA    "; }},
                              {.cFor = "CITY = cWanted"},
                              {.cFor = "CITY = OTHER->CITY"},
                              {.cFor = "CITY = 'PISA'", .cKey = "M->cWanted + NAME"},
                              {.cFor = R"("PISA" $ CITY .OR. CITY = "X")"},
                              {.cFor = "CITY = 'PISA' .OR. NAME = '\r\nOrdUni=S'"},
                              {.cFor = "CITY = 'PISA'" + std::string(5000, ' ') + ".AND. .T."},
                              {.cFor = ".T.", .lCurrent = true}};
    for (const ViewArgs& view : views) {
        EXPECT_TRUE(IsBuiltHere(view)) << view.cFor;
        EXPECT_EQ(Initials(), "BC") << view.cFor;
    }

    DBGEN("MINE", DBSTRUCT());
    EXPECT_FALSE(IsBuiltHere({.cFor = ".T.", .cKey = "NAME"}));
    DBOPEN({.lNew = true, .cFile = "MINE"});
    DBSELECTAREA("PEOPLE");
    EXPECT_TRUE(IsBuiltHere({.cFor = ".T."}));
    EXPECT_FALSE(FILE("CMD_*"));
}

TEST_F(CommandServer, AViewIsBuiltHereWhenTheServerDoesNotRunOrFails) {
    MakePeople();
    EXPECT_TRUE(IsBuiltHere({.cFor = "CITY = 'ROMA'"}));

    // The server cannot open the bag of another area, and nobody answers its message.
    Start(ServerProgram());
    DBOPEN({.lNew = true, .cFile = "PEOPLE", .cAlias = "OTHER", .lShared = true});
    ORDBUILD({.cBag = "BROKEN", .cKey = "NAME"});
    FileHandle bag = FOPEN("BROKEN.NTX", {.access = OpenMode::kWrite, .shared = true});
    FWRITE(bag, std::string(1024, '\xFF'));
    DBSELECTAREA("PEOPLE");
    EXPECT_TRUE(IsBuiltHere({.cFor = "CITY = 'PISA'"}));
    EXPECT_EQ(Initials(), "BC");
    EXPECT_TRUE(IsBuiltHere({.cFor = "CITY = 'PISA'"}));
    DBCLOSE("OTHER");
    EXPECT_FALSE(IsBuiltHere({.cFor = "CITY = 'PISA'"}));

    for (int i = 0; i < 2; ++i)
        EXPECT_THAT(DismissServerBox(IDOK), HasSubstr("BROKEN.NTX risulta corrotto."));
    EXPECT_THAT(WILDEXP({"CMD_*"}), IsEmpty()) << "the station learnt of the failures";
}

// The server starts only once the test has read the command, and so shows that its start-up sweep
// leaves a request alone while it is on its way.
TEST_F(CommandServer, HasTheStationsTemporaryBagsUnderTheRequestsOwnNames) {
    MakePeople();
    DBOPEN({.lNew = true, .cFile = "PEOPLE", .cAlias = "OTHER", .lShared = true});
    DBSETVIEW({.cFor = "CITY = 'ROMA'"});
    const std::string ownBag = ORDBAGNAME();
    MEMOWRIT(NamePart(ownBag), "another station's");
    const FileHandle inUse = FOPEN(NamePart(ownBag), {.shared = true});  // past the server's sweep
    DBSELECTAREA("PEOPLE");

    // Stands for the server, which runs under another name.
    MEMOWRIT("SERVER.EXE", "");
    const FileHandle standIn = FOPEN("SERVER.EXE");
    COPYFILE(ServerProgram(), "LATER.EXE");
    std::string request, sent;
    Texts files;
    TTimer watch{5, [&] {
                     const Texts pending = WILDEXP({"CMD_*.INI"});
                     if (pending.empty() || server) return;
                     request = WithoutExtension(pending[0]);
                     sent = MEMOREAD(pending[0]).value_or("");
                     files = WILDEXP({"CMD_*"});
                     server.emplace("LATER.EXE");
                 }};
    watch.Activate();
    EXPECT_FALSE(IsBuiltHere({.cFor = "CITY = 'PISA'"}));
    EXPECT_EQ(Initials(), "BC");

    EXPECT_THAT(files, testing::UnorderedElementsAre(request + ".INI", request + ".LCK",
                                                     request + "_1.NTX"));
    EXPECT_THAT(sent, HasSubstr("=" + FULLNAME(request + "_1.NTX") + "\r\n"));
    EXPECT_THAT(WILDEXP({"CMD_*"}), IsEmpty());
    EXPECT_EQ(MEMOREAD(NamePart(ownBag)), "another station's");
}

// A link that bears the name of the request's result, which no erase removes, stops the server's
// build: the station builds the view itself, and the file that the link leads to keeps its bytes.
TEST_F(CommandServer, BuildsNoViewThroughALinkOfItsResultsName) {
    MakePeople();
    DBOPEN({.lNew = true, .cFile = "PEOPLE", .cAlias = "OTHER", .lShared = true});
    ORDBUILD({.cBag = "PRECIOUS", .cKey = "CITY"});
    DBCLOSE("OTHER");
    DBSELECTAREA("PEOPLE");
    const std::optional<std::string> precious = MEMOREAD("PRECIOUS.NTX");
    MEMOWRIT("SERVER.EXE", "");
    const FileHandle standIn = FOPEN("SERVER.EXE");
    COPYFILE(ServerProgram(), "LATER.EXE");
    std::optional<HostLink> link;
    std::string result;
    TTimer watch{5, [&] {
                     const Texts pending = WILDEXP({"CMD_*.INI"});
                     if (pending.empty() || !result.empty()) return;
                     result = WithoutExtension(pending[0]) + ".NTX";
                     link.emplace(result, "PRECIOUS.NTX", HostLink::kFile);
                     server.emplace("LATER.EXE");
                 }};
    watch.Activate();
    EXPECT_TRUE(IsBuiltHere({.cFor = "CITY = 'PISA'"}));
    EXPECT_EQ(Initials(), "BC");
    EXPECT_THAT(DismissServerBox(IDOK), HasSubstr("Impossibile accedere al file " + result));
    EXPECT_EQ(MEMOREAD("PRECIOUS.NTX"), precious);
}

// Kept until the station is gone: a start meanwhile takes nothing, nor while the server works on
// the command; the next start after that takes all.
TEST_F(CommandServer, WhatAKilledStationsRequestLeftGoesWithTheNextStart) {
    MakePeople();
    DBCLOSE();
    MEMOWRIT("SERVER.EXE", "");
    const FileHandle standIn = FOPEN("SERVER.EXE");
    const Process killed(StationProgram(), "server-view CITY='PISA'");
    user::WaitUntil([] { return FILE("CMD_*.INI"); }, "the request");
    const auto start = [] {
        const Process starting(StationProgram(), "shared");
        starting.AwaitReady();
    };
    const Texts sent = WILDEXP({"CMD_*"});
    ASSERT_EQ(sent.size(), 3U);
    start();
    EXPECT_EQ(WILDEXP({"CMD_*"}), sent);

    killed.Kill();
    const std::string request = WithoutExtension(WILDEXP({"CMD_*.INI"}).at(0));
    MEMOWRIT(request + ".NTX", "built after the station's end");
    MEMOWRIT("CMD_1.INI", "[Command]\r\nCommand=SINCWEB\r\n");
    {
        const FileHandle serving = FOPEN(request + ".INI", {.shared = true});
        start();
        EXPECT_EQ(WILDEXP({"CMD_*"}).size(), 5U);
    }
    start();
    EXPECT_THAT(WILDEXP({"CMD_*"}), ElementsAre("CMD_1.INI")) << "a command that nobody waits for";
}

TEST_F(CommandServer, RunsTheRoutinesOfItsHostAndTheUpdater) {
    Start(StationProgram());
    COPYFILE(StationProgram(), "ZUDUDUDUV.EXE");
    EXPECT_TRUE(CMDREINDEX() && CMDUPDATEDB() && CMDUPDATE());
    const std::string calls = "Manutenzione(false);AggiornaDatabase;updater SERVER.EXE;";
    AwaitCalls(calls);

    EXPECT_TRUE(CMDSINCWEB());
    AwaitCalls(calls + "SincWeb;");
    EXPECT_TRUE(FILE("CMD_\x7F*.INI"));
    ReleaseStations();
    user::WaitUntil([] { return !FILE("CMD_*"); }, "the command file to go");
}

TEST_F(CommandServer, TheShippedOneReportsARoutineAsMissingAndTheSenderLearnsIt) {
    Start(ServerProgram());
    EXPECT_FALSE(CMDREINDEX());
    EXPECT_THAT(DismissServerBox(IDCANCEL),
                HasSubstr("Error BASE/1001  Undefined function: Manutenzione\r\n"
                          "Function: CarryOut  Line: "));
    user::WaitUntil([&] { return server->HasEnded(); }, "the server to end");
    EXPECT_THAT(WILDEXP({"CMD_*"}), IsEmpty());
}

// Its own variables are there, but a command file is not to read them.
TEST_F(CommandServer, RefusesAViewThatReadsAVariable) {
    MakePeople();
    DBCLOSE();
    const std::pair<std::string, std::string> orders[] = {
        {"OrdKey=NAME\nOrdFor=NAME != VAV_PASSWD", "VAV_PASSWD"},
        {"OrdKey=M->VAV_USER + NAME", "VAV_USER"},
        {"OrdKey=PEOPLE->(CITY + cWanted)", "CWANTED"}};
    for (const auto& [order, variable] : orders) {
        Start(ServerProgram());
        WriteCommand("CMD_1",
                     "SETVIEW\n[Table]\nTable1=PEOPLE\n[Alias]\nAlias1=PEOPLE\n[Select]\n"
                     "Alias=PEOPLE\n[Order]\nOrdTag=T\n" +
                         order);
        EXPECT_THAT(DismissServerBox(IDCANCEL),
                    HasSubstr("Error BASE/1003  Variable does not exist: " + variable +
                              "\r\nFunction: BuildView  Line: "));
        user::WaitUntil([&] { return server->HasEnded(); }, "the server to end");
        EXPECT_THAT(WILDEXP({"CMD_*"}), ElementsAre("CMD_1.ERR"));
        FERASE("CMD_1.ERR");
    }
}

// The server that has taken the command is the one that writes its id; the other does the next
// command meanwhile, and takes the first up only once the first server has been killed.
TEST_F(CommandServer, TwoServersRunARoutineOnceEvenWhenOneIsKilledMeanwhile) {
    StartTwo();
    WriteCommand("CMD_1", "SINCWEB");
    AwaitCalls("SincWeb;");
    WriteCommand("CMD_2", "UPDATEDB");
    AwaitEitherOf([] { return MEMOREAD("CALLS") == "SincWeb;SincWeb;"; }, "AggiornaDatabase");
    EXPECT_EQ(MEMOREAD("CALLS"), "SincWeb;AggiornaDatabase;");

    const Texts working = WILDEXP({"SINCWEB*"});
    ASSERT_EQ(working.size(), 1U);
    const bool isFirst = working[0] == "SINCWEB" + std::to_string(server->id());
    (isFirst ? server : second)->Kill();
    const Process& survivor = *(isFirst ? second : server);
    FERASE(working[0]);
    AwaitCalls("SincWeb;AggiornaDatabase;SincWeb;");
    EXPECT_THAT(WILDEXP({"SINCWEB*"}), ElementsAre("SINCWEB" + std::to_string(survivor.id())));
    ReleaseStations();
    user::WaitUntil([] { return !FILE("CMD_*"); }, "the command to be done");
    EXPECT_EQ(MEMOREAD("CALLS"), "SincWeb;AggiornaDatabase;SincWeb;done;");
}

// The table is held, so the server that takes the view waits for it: the other must not build the
// same bag meanwhile, which would show an error on its screen. It takes the view up once the first
// has been killed.
TEST_F(CommandServer, TwoServersBuildAViewOnce) {
    MakePeople();
    DBCLOSE();
    DBOPEN({.cFile = "PEOPLE"});
    StartTwo();
    WriteCommand("CMD_1",
                 "SETVIEW\n[Table]\nTable1=PEOPLE\n[Alias]\nAlias1=PEOPLE\n[Select]\nAlias=PEOPLE\n"
                 "[Order]\nOrdTag=T\nOrdKey=NAME\nOrdFor=CITY = 'PISA'\n");
    const auto waiting = [] { return WindowsTitled("Attendere").size(); };
    user::WaitUntil([&] { return waiting() > 0; }, "a server to wait for the table");
    WriteCommand("CMD_2", "UPDATEDB");
    AwaitEitherOf([&] { return waiting() == 2; }, "AggiornaDatabase");
    EXPECT_EQ(MEMOREAD("CALLS"), "AggiornaDatabase;");
    ASSERT_EQ(waiting(), 1U);

    const auto waiter = [&] {
        DWORD id = 0;
        GetWindowThreadProcessId(WindowsTitled("Attendere").at(0), &id);
        return id;
    };
    const DWORD killed = waiter();
    (killed == server->id() ? server : second)->Kill();
    user::WaitUntil([&] { return waiting() == 1 && waiter() != killed; }, "the other to wait");
    DBCLOSE();
    user::WaitUntil([] { return !FILE("CMD_1.INI"); }, "the view");
    EXPECT_THAT(WILDEXP({"CMD_*"}), ElementsAre("CMD_1.NTX"));
    DBOPEN({.cFile = "PEOPLE", .lShared = true});
    ORDADD("CMD_1");
    EXPECT_EQ(Initials(), "BC");
    DBCLOSE();
    EXPECT_FALSE(FindWindowA(nullptr, "Attenzione"));
}

// The wait ends as soon as the command has gone, while it asks whether the server runs at most
// about twice a second: each ask would make a start of the server fail.
TEST_F(CommandServer, AWaitingStationAsksRarelyWhetherTheServerRuns) {
    Start(StationProgram());
    MEMOWRIT("HOLD", "");
    LookCounter counter;
    TTimer release{5, [&] {
                       if (counter.commandLooks >= 40) FERASE("HOLD");
                   }};
    release.Activate();
    const auto start = std::chrono::steady_clock::now();
    {
        const ScopedValue<FileSystem*> counted{fileSystem, &counter};
        EXPECT_TRUE(CMDREINDEX());
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(counter.commandLooks, 40);
    EXPECT_LE(counter.serverLooks, 2 + elapsed / std::chrono::milliseconds(400));
    EXPECT_EQ(MEMOREAD("CALLS"), "Manutenzione(false);");
}

TEST_F(CommandServer, NoSenderWaitsForAServerThatIsNotThere) {
    EXPECT_FALSE(CMDUPDATEDB());

    Start(StationProgram());
    CMDSINCWEB();
    AwaitCalls("SincWeb;");
    TTimer killer{10, [&] { server->Kill(); }};
    killer.Activate();
    EXPECT_FALSE(CMDREINDEX());
    EXPECT_EQ(WILDEXP({"CMD_*"}).size(), 1U);

    SETFILEATTRIBUTES("SERVER.EXE", FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(ISSERVERRUNNING());
    CLEARREADONLY("SERVER.EXE");
}

TEST_F(CommandServer, AFolderThatIsOutOfReachIsNotTakenForASuccess) {
    MEMOWRIT("SERVER.EXE", "");
    const FileHandle running = FOPEN("SERVER.EXE");
    std::optional<MemoryFileSystem> lost;
    TTimer network{10, [&] { lost.emplace().StopAt(1); }};
    network.Activate();
    EXPECT_FALSE(CMDREINDEX());
}

TEST_F(CommandServer, StationsThatSendAtOnceLoseNoCommand) {
    const Process stations[] = {Process{StationProgram(), "send"},
                                Process{StationProgram(), "send"},
                                Process{StationProgram(), "send"}};
    for (const Process& station : stations) station.AwaitReady();
    EXPECT_EQ(WILDEXP({"CMD_*.INI"}).size(), 60U);
    EXPECT_EQ(WILDEXP({"CMD_*"}).size(), 60U);
}

TEST_F(CommandServer, HasAWindowOffTheScreenWhoseClosingEndsIt) {
    const auto inspectAndClose = [&] {
        const HWND window = GETWNDAPP();
        EXPECT_EQ(WindowText(window), R"(Server D:\bin\host.exe )" + folder.path());
        EXPECT_TRUE(FindWindowExA(window, nullptr, "TMSGBAR", nullptr));
        EXPECT_TRUE(SendMessageA(window, WM_GETICON, ICON_SMALL, 0));
        EXPECT_FALSE(MonitorFromWindow(window, MONITOR_DEFAULTTONULL));
        PostMessageA(window, WM_CLOSE, 0, 0);
    };
    user::Drive([] { SERVER(R"(d:\BIN\Host.EXE)"); },
                [&] {
                    user::WaitUntil(GETWNDAPP, "the window");
                    user::OnGuiThread(inspectAndClose);
                });
    EXPECT_FALSE(FindWindowA("TTRAYICON", nullptr));
}

TEST_F(CommandServer, IsClosedFromTheMenuOfItsIconEvenWhileACommandWaits) {
    MakePeople();
    DBOPEN({.cFile = "PEOPLE"});
    Start(ServerProgram());
    WriteCommand("CMD_1", "SETVIEW\n[Table]\nTable1=PEOPLE");
    user::WaitUntil([] { return FindWindowA(nullptr, "Attendere"); }, "the server to wait");

    SetCursorPos(300, 200);
    PostMessageA(FindWindowA("TTRAYICON", nullptr), TTrayIcon::kMsgMouse, 0, WM_RBUTTONUP);
    HWND menu = nullptr;
    user::WaitUntil([&] { return IsWindowVisible(menu = FindWindowA("#32768", nullptr)); }, "menu");
    user::Hover(menu);
    Screenshot(menu, "server-menu");
    user::Click(menu);
    user::WaitUntil([&] { return server->HasEnded(); }, "the server to end");
    EXPECT_THAT(WILDEXP({"CMD_*"}), ElementsAre("CMD_1.ERR"));
}

TEST_F(CommandServer, CanBeClosedWhileAMessageIsUp) {
    Start(ServerProgram());
    WriteCommand("CMD_1", "SETVIEW\n[Table]\nTable1=MISSING\n");
    AwaitServerBox();
    PostMessageA(ServerWindow(), WM_CLOSE, 0, 0);
    user::WaitUntil([&] { return server->HasEnded(); }, "the server to end");
}

TEST_F(CommandServer, ReadsACommandFileLeniently) {
    MakePeople();
    ORDCONDSET({.cFor = "CITY = 'ROMA'"});
    ORDBUILD({.cBag = "SOME", .cKey = "NAME"});
    DBCLOSE();
    WriteCommand("CMD_1",
                 "SETVIEWX\n[Table]\nTable2=PEOPLE\nTable7=PEOPLE\n[Alias]\nAlias9=A\nAlias1=B\n"
                 "[Index7]\nIndex1=Q:\\GONE\\SOME.NTX\n[Select]\nAlias=B\n"
                 "[Order]\nOrdTag=T\nOrdKey=A->CITY + NAME\nOrdCur=S\n");
    WriteCommand("CMD_2", "DANCE");
    MEMOWRIT("CMD_3.TMP", "");
    for (int i = 0; i < 3; ++i) SERVERGO("SERVER.EXE");
    EXPECT_THAT(WILDEXP({"CMD_*"}), ElementsAre("CMD_1.NTX", "CMD_3.TMP"));
    EXPECT_THAT(UsedAreas(), IsEmpty());

    DBOPEN({.cFile = "PEOPLE", .cAlias = "A", .lShared = true});
    DBOPEN({.lNew = true, .cFile = "PEOPLE", .lShared = true});
    ORDADD("CMD_1");
    EXPECT_EQ(ORDNAME(), "T");
    EXPECT_EQ(Initials(), "DE");
}

TEST_F(CommandServer, CarriesACommandOutOnceEvenWhenItsFileWillNotGo) {
    int calls = 0;
    const ScopedValue<HostRoutines> host{
        hostRoutines,
        {.AggiornaDatabase = [&] { ++calls; }, .SincWeb = [] { Fail({.osCode = kPathNotFound}); }}};
    WriteCommand("CMD_1", "UPDATEDB");
    WriteCommand("CMD_2", "SINCWEB");
    FileHandle held[] = {FOPEN("CMD_1.INI", {.shared = true}),
                         FOPEN("CMD_2.INI", {.shared = true})};
    for (int i = 0; i < 4; ++i) SERVERGO("SERVER.EXE");
    for (FileHandle& file : held) FCLOSE(file);
    SERVERGO("SERVER.EXE");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(boxes.TakeTexts().size(), 1U);
    EXPECT_THAT(WILDEXP({"CMD_*"}), ElementsAre("CMD_2.ERR"));
}

TEST_F(CommandServer, ComesBackToAFileThatIsInUseAndClosesWhatAFailedRoutineLeftOpen) {
    MakePeople();
    DBCLOSE();
    const auto failHalfway = [] {
        DBOPEN({.cFile = "PEOPLE"});
        throw Abandon{};
    };
    const ScopedValue<HostRoutines> host{hostRoutines, {.AggiornaDatabase = failHalfway}};
    WriteCommand("CMD_1", "UPDATEDB");
    WriteCommand("CMD_2", "DANCE");
    FileHandle scanner = FOPEN("CMD_1.INI");
    SERVERGO("SERVER.EXE");
    EXPECT_THAT(WILDEXP({"CMD_*"}), ElementsAre("CMD_1.INI"));

    FCLOSE(scanner);
    SERVERGO("SERVER.EXE");
    EXPECT_THAT(WILDEXP({"CMD_*"}), ElementsAre("CMD_1.ERR"));
    EXPECT_FALSE(NETUSED("PEOPLE"));
}

}  // namespace
}  // namespace ze
