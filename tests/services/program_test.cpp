/*
 * Runs whole programs through RunProgram inside a test, and checks what their start and end do to
 * files, work areas and messages, then what the error handler makes of each kind of failure. The
 * current folder is data and TEMP points to its sibling temp, so leftovers can be planted in both.
 * Names that begin with the byte 0x7F mark temporary things, and a folder counts as live while its
 * USER file is held open. Failures travel as exceptions: Abandon stops at the nearest Recover,
 * while Quit passes it and ends the program.
 */
#include "services/program.h"

#include "kit/button.h"
#include "runtime/expression.h"
#include "runtime/variables.h"
#include "services/area_close.h"
#include "services/close_check.h"
#include "services/drives.h"
#include "services/environment.h"
#include "services/error_handler.h"
#include "services/fixture.h"
#include "services/paths.h"
#include "services/temporary_folder.h"
#include "support/memory_file_system.h"
#include "tables/records.h"
#include "tables/work_areas.h"

namespace ze {
namespace {

using testing::StartsWith;

class Program : public ServicesTest {
protected:
    // Members are initialised before this body, so temp is resolved before the current folder
    // changes to data, and realTemp still holds the TEMP that the destructor puts back.
    Program() {
        Make({"temp\\", "data\\"});
        SetEnvironmentVariableA("TEMP", temp.c_str());
        SETCURDIR("data");
    }

    ~Program() override {
        DBCLOSEALL();
        SetEnvironmentVariableA("TEMP", realTemp.c_str());
        // A WM_QUIT left in the queue would end the message loop of a later test.
        TakeQuitRequest();
    }

    static bool TakeQuitRequest() {
        MSG quit;
        return PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }

    static int Run(const std::function<void()>& main) {
        return RunProgram([&](const Arguments&) { main(); });
    }

    void LogIn() {
        const std::string session = temp + "\x7FSESSION\\";
        Make({session + "USER", session + "PAGE"});
        userSession = {"ANNA", session, FOPEN(session + "USER")};
    }

    static void OpenNewTable(int area, const std::string& name) {
        DBCREATE(name, {{.name = "NAME", .width = 8}});
        DBSELECTAREA(area);
        DBUSEAREA({.cFile = name});
    }

    const std::string realTemp = SystemTempFolder();
    const std::string temp = FULLNAME("temp\\");
    ScopedValue<ErrorHandler> ownHandler{errorHandler, nullptr};
};

class ErrorHandling : public Program {
protected:
    ErrorHandling() { ERRORSYS(); }
};

TEST_F(Program, StartsInTheWorkingEnvironment) {
    SetErrorMode(0);
    bool ran = false;
    Run([&] {
        EXPECT_EQ(*FindVariable("VAV_USER"), "USER");
        EXPECT_EQ(*FindVariable("VAV_TEMP"), "");
        EXPECT_EQ(*FindVariable("VAV_PASSWD"), "");
        EXPECT_EQ(*FindVariable("VAV_LEVEL"), 1);
        // Dates are read with the day first, and two-digit years fall in 1980 to 2079: 79 gives
        // 2079, and 80 gives 1980.
        EXPECT_EQ(DTOS(CTOD("31/12/79")) + DTOS(CTOD("01/02/80")), "2079123119800201");
        EXPECT_EQ(GetErrorMode(), UINT{SEM_FAILCRITICALERRORS});
        Make({"sub\\file.txt"});
        ran = true;
    });
    EXPECT_TRUE(ran);
    EXPECT_THAT(Tree(), ElementsAre("sub\\", "sub\\FILE.TXT"));
}

TEST_F(Program, SweepsLeftoversButNothingThatIsInUse) {
    // Of these only the marked OLD.WMF goes: HELD is open below, SUB is a folder, and the last two
    // lack the mark.
    Make({"\x7FOLD.WMF", "\x7FHELD", "\x7FSUB\\FILE", "MINE", "PRECIOUS.DBF"});
    // OVER has a USER file that nobody holds and UNMARKED has none, so both go. LIVE stays whole
    // because its USER is open, and OTHER because it lacks the mark.
    Make({temp + "\x7FOVER\\PAGE", temp + "\x7FOVER\\USER", temp + "\x7FUNMARKED\\PAGE",
          temp + "\x7FLIVE\\PAGE", temp + "\x7FLIVE\\USER", temp + "\x7FINUSE\\A",
          temp + "\x7FINUSE\\Z", temp + "\x7FSHARED\\A", temp + "\x7FSHARED\\Z",
          temp + "OTHER\\PAGE", temp + "\x7FINNER\\"});
    // The links stay, and so does what they point to. A sweep that went through one would reach
    // OTHER, PRECIOUS.DBF or MINE, which are checked below.
    const HostLink link("..\\temp\\\x7FLINK", "OTHER");
    const HostLink page("\x7FPAGE.WMF", "PRECIOUS.DBF", HostLink::kFile);
    const HostLink inner("..\\temp\\\x7FINNER\\PAGE", "../../data/MINE", HostLink::kFile);
    const FileHandle held = FOPEN("\x7FHELD");
    const FileHandle marker = FOPEN(temp + "\x7FLIVE\\USER");
    // Without a live marker, a file is tried with sharing, which a program that shares its file
    // lets through; that file cannot be erased, so its folder stays, with it.
    const FileHandle busy = FOPEN(temp + "\x7FINUSE\\Z");
    const FileHandle shared = FOPEN(temp + "\x7FSHARED\\Z", {.shared = true});
    Run([] {});
    EXPECT_THAT(Tree(), ElementsAre("MINE", "PRECIOUS.DBF", "\x7FHELD", "\x7FPAGE.WMF", "\x7FSUB\\",
                                    "\x7FSUB\\FILE"));
    EXPECT_THAT(Tree(temp), ElementsAre("OTHER\\", "OTHER\\PAGE", "\x7FINNER\\", "\x7FINNER\\PAGE",
                                        "\x7FINUSE\\", "\x7FINUSE\\A", "\x7FINUSE\\Z", "\x7FLINK\\",
                                        "\x7FLIVE\\", "\x7FLIVE\\PAGE", "\x7FLIVE\\USER",
                                        "\x7FSHARED\\", "\x7FSHARED\\Z"));
    EXPECT_EQ(MEMOREAD("PRECIOUS.DBF"), "PRECIOUS.DBF");
    EXPECT_EQ(MEMOREAD("MINE"), "MINE");
}

// Where TEMP takes none, processes make their folders in the current one, under the names that
// they would have there. Other folders with the mark are nothing of theirs.
TEST_F(Program, SweepsTheFoldersOfItsOwnNamesInTheCurrentFolderAsUnderTemp) {
    // The literals are split after the mark because a hexadecimal escape takes in every
    // hexadecimal digit that follows it; the compiler joins the parts afterwards.
    const std::string left =
                          "\x7F"
                          "2026010112345",
                      live =
                          "\x7F"
                          "2026010199";
    const std::string linked =
                          "\x7F"
                          "2026010177",
                      other =
                          "\x7F"
                          "12AB";
    Make({left + "\\PAGE", left + "\\USER", live + "\\USER", live + "\\PAGE", other + "\\PAGE",
          "OTHER\\PAGE"});
    const HostLink link(linked, "OTHER");
    const FileHandle marker = FOPEN(live + "\\USER");
    Run([] {});
    // Only the folder called left is gone. The USER file of live is open, linked is a link, and
    // the name in other does not have the form of the rest.
    EXPECT_THAT(Tree(), ElementsAre("OTHER\\", "OTHER\\PAGE", other + "\\", other + "\\PAGE",
                                    linked + "\\", live + "\\", live + "\\PAGE", live + "\\USER"));
    EXPECT_EQ(MEMOREAD("OTHER\\PAGE"), "OTHER\\PAGE");
}

TEST_F(Program, WithoutTempSweepsOnlyMarkedFoldersAtTheRoot) {
    // The paths below lie at the root of a drive, so they are kept in memory and the real root is
    // left alone.
    MemoryFileSystem memory;
    for (const char* name : {"C:\\\x7FOVER", "C:\\OTHER"}) memory.MakeFolder(name);
    const Texts files = {"C:\\\x7FOVER\\PAGE", "C:\\OTHER\\PAGE", "C:\\\x7FPLAIN", "C:\\MINE"};
    for (const std::string& file : files) memory.Bytes(file);
    SetEnvironmentVariableA("TEMP", nullptr);
    INIT$();
    // Only files[0], the one inside a marked folder, may go. A marked file at the root stays, as
    // do the unmarked ones.
    for (const std::string& file : files) EXPECT_EQ(memory.Exists(file), file != files[0]) << file;
}

// Those of the current folder may be another station's, which is still at work.
TEST_F(Program, WithoutASessionTakesAwayOnlyItsOwnTemporaryFiles) {
    Run([&] {
        // Made after the start, whose sweep would have taken the marked files. What is tested from
        // here on is DBCLOSE and the shut-down, which must both leave them.
        Make({"\x7FVIEW3.NTX", "\x7FPAGE.WMF", "VIEW3.NTX"});
        DBCLOSE();
        EXPECT_THAT(Tree(), ElementsAre("VIEW3.NTX", "\x7FPAGE.WMF", "\x7FVIEW3.NTX"));
        EXPECT_THAT(Tree(temp), IsEmpty()) << "made before there was a need";
        EXPECT_THAT(ViewBag(3), StartsWith(temp + '\x7F'));
        Make({ViewBag(3), TemporaryFolder() + "PAGE"});
    });
    EXPECT_THAT(Tree(), ElementsAre("VIEW3.NTX", "\x7FPAGE.WMF", "\x7FVIEW3.NTX"));
    EXPECT_THAT(Tree(temp), IsEmpty());
}

TEST_F(Program, ASessionWithoutAFolderDoesNotEmptyTheCurrentOne) {
    Make({"MINE"});
    // Used as the front of a path, an empty folder name means the current folder, so the shut-down
    // must not erase by it.
    Run([] { userSession.userId = "ANNA"; });
    EXPECT_THAT(Tree(), ElementsAre("MINE"));
}

TEST_F(Program, ErasesTheSettingsFileOnlyWhereTheFixedLockTableExists) {
    // The test creates this folder and later removes it with all its contents, so it must not run
    // where a real one exists.
    if (GETFILEATTRIBUTES("C:\\TORQ") != -1) GTEST_SKIP() << "this computer has a real C:\\TORQ";
    Make({"ANNA.USR"});
    Run([&] { LogIn(); });
    EXPECT_THAT(Tree(), ElementsAre("ANNA.USR"));

    Make({"C:\\TORQ\\NET"});
    Run([&] { LogIn(); });
    std::filesystem::remove_all("C:\\TORQ");
    EXPECT_THAT(Tree(), IsEmpty());
}

TEST_F(Program, ShutsDownInOrderHoweverItEnds) {
    // Each ending comes with its number of messages: a plain return and an abandoned operation
    // show none, and a failure shows exactly one.
    const std::pair<std::function<void()>, size_t> endings[] = {
        {[] {}, 0},
        {[] { throw Abandon{}; }, 0},
        {[] { Fail({.osCode = kFileNotFound}); }, 1},
        {[] { throw std::bad_alloc(); }, 1},
        {[] { Recover([] { Raise({}); }); }, 1},
    };
    for (const auto& [end, messages] : endings) {
        boxes.answers = {IDCANCEL};
        EXPECT_EQ(Run([&] {
                      LogIn();
                      // The table lies in the session's folder, as the open USER file does, so the
                      // folder can be erased only after both are closed.
                      OpenNewTable(1, userSession.folder + "WORK");
                      end();
                  }),
                  0);
        EXPECT_THAT(Tree(temp), IsEmpty());
        EXPECT_EQ(boxes.TakeTexts().size(), messages);
    }
}

TEST_F(Program, TellsOfALastWriteThatFailsAfterTheQuitRequest) {
    MemoryFileSystem memory;
    Run([&] {
        fileSystem = &memory;
        OpenNewTable(1, "LAST");
        DBAPPEND();
        FIELDPUT(1, "Anna");
        // The record is not yet written here, and its first write fails at the shut-down. By then
        // a WM_QUIT is waiting, which makes an ordinary message box return at once, yet the text
        // must still be shown.
        memory.FailAt(1);
        EndProgram();
    });
    EXPECT_THAT(boxes.TakeTexts(), ElementsAre("Spazio sul disco LAST.DBF insufficiente."));
}

// The button of the inner of two modal dialogs fails. Nothing between it and the recovery point may
// go on, and both dialogs must be gone by then.
TEST_F(Program, AFailureInANestedDialogReachesItsRecoveryPoint) {
    struct Case {
        ErrorRecord error;
        bool recoverInOuterDialog;
        Texts steps;
    };
    // In the first case the outer dialog recovers, goes on and returns normally. In the second the
    // exception passes through both dialogs to main, so neither records a return. The third error
    // ends the program: no Recover stops it, and not even the last step of main runs.
    const Case cases[] = {
        {{.osCode = kFileNotFound}, true, {"recovered in outer", "outer returned", "main ends"}},
        {{.osCode = kFileNotFound}, false, {"recovered in main", "main ends"}},
        {{.description = "fatal"}, true, {}},
    };
    for (const Case& c : cases) {
        Texts steps;
        const auto runDialog = [&](const std::string& title, std::function<void(TDialog&)> action) {
            const auto dialog = NewPlainDialog({.cCaption = title, .cResName = "FORM"});
            TButton::ReDefine(dialog, {.nId = 201, .bAction = [&] { action(*dialog); }});
            // Runs on a normal return and on an exception alike, and before the dialog object is
            // destroyed, because it is declared after it.
            const AtExit check([&] { EXPECT_EQ(dialog->hWnd, nullptr) << title; });
            dialog->Activate();
            steps.push_back(title + " returned");
        };
        const auto runInner = [&] { runDialog("inner", [&](TDialog&) { Raise(c.error); }); };
        const auto outerAction = [&](TDialog& outer) {
            if (!c.recoverInOuterDialog) return runInner();
            if (!Recover(runInner)) steps.push_back("recovered in outer");
            EXPECT_TRUE(IsWindowEnabled(outer.hWnd));
            outer.End();
        };
        const auto main = [&] {
            LogIn();
            if (!Recover([&] { runDialog("outer", outerAction); })) {
                steps.push_back("recovered in main");
            }
            steps.push_back("main ends");
        };

        boxes.answers = {c.error.osCode ? IDOK : IDCANCEL};
        user::Drive([&] { EXPECT_EQ(Run(main), 0); },
                    [] {
                        user::Click(GetDlgItem(user::AwaitWindow("outer"), 201));
                        user::Click(GetDlgItem(user::AwaitWindow("inner"), 201));
                    });
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(boxes.TakeTexts().size(), 1u);
        EXPECT_THAT(Tree(temp), IsEmpty()) << "the shut-down did not run";
    }
}

TEST_F(Program, ClosingAnAreaErasesItsViewAndKeepsTheSelection) {
    LogIn();
    OpenNewTable(2, "TWO");
    OpenNewTable(3, "THREE");
    const std::string bags = userSession.folder + "\x7FVIEW";
    Make({bags + "2.NTX", bags + "3.NTX", bags + "4.NTX"});
    // An alias that is not open changes nothing. Closing TWO by its alias erases the view of area
    // 2 while area 3 stays selected.
    DBCLOSE("NOSUCH");
    DBCLOSE("TWO");
    EXPECT_EQ(SELECT(), 3);
    EXPECT_THAT(UsedAreas(), ElementsAre(3));
    DBSELECTAREA(4);
    // Area 4 holds no table, so closing it leaves its view file. CLOSEALL takes that one too, and
    // goes back to area 1.
    DBCLOSE();
    EXPECT_THAT(Tree(userSession.folder),
                ElementsAre("PAGE", "USER", "\x7FVIEW3.NTX", "\x7FVIEW4.NTX"));

    CLOSEALL();
    EXPECT_EQ(SELECT(), 1);
    EXPECT_THAT(UsedAreas(), IsEmpty());
    EXPECT_THAT(Tree(userSession.folder), ElementsAre("PAGE", "USER"));
}

TEST_F(ErrorHandling, TheSystemLockIsFreeBeforeAnyMessageShows) {
    OpenNewTable(kSystemLockArea, "NET.");
    SUNLOCK();
    EXPECT_TRUE(USED()) << "there is no session yet";

    LogIn();
    boxes.whileUp = [](HWND) { EXPECT_THAT(UsedAreas(), IsEmpty()); };
    // There are four faults but three boxes; the last answer, IDCANCEL, goes to the question of
    // the error that ends in Quit.
    boxes.answers = {IDOK, IDOK, IDCANCEL};
    const std::function<void()> faults[] = {
        [] { ISREADY("Q:", false); },
        [] { ISFULL("C:", UINT64_MAX); },
        [] { EXPECT_THROW(DBUSEAREA({.cFile = "missing"}), Abandon); },
        [] { EXPECT_THROW(Raise({}), Quit); },
    };
    for (const auto& fault : faults) {
        // In the first round this closes the table from above, now that there is a session; it has
        // to be closed before its file is created anew.
        SUNLOCK();
        OpenNewTable(kSystemLockArea, "NET.");
        DBSELECTAREA(5);
        fault();
        EXPECT_THAT(UsedAreas(), IsEmpty());
        EXPECT_EQ(SELECT(), 5);
    }
    EXPECT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(boxes.shown.at(1).text, "Impossibile aprire il file MISSING.DBF.");
}

TEST_F(ErrorHandling, ContentionAndDivisionByZeroAreQuiet) {
    OpenNewTable(1, "BUSY");
    DBUSEAREA({.lNew = true, .cFile = "BUSY", .cAlias = "AGAIN"});
    EXPECT_TRUE(NETERR());
    EXPECT_FALSE(USED());

    NETERR(false);
    EXPECT_EQ(Raise({.genCode = kErrorAppendLock, .canDefault = true}), false);
    EXPECT_TRUE(NETERR());

    // The division counts as 0 and the evaluation goes on, so the result is 0 + 2 = 2.
    EXPECT_EQ(EvaluateInArea(Expression("1 / 0 + 2")), 2);
    EXPECT_THAT(boxes.shown, IsEmpty());
}

TEST_F(ErrorHandling, DiskErrorsAreExplainedAndAbandonTheOperation) {
    // The system's code alone does not decide: 5 means a full disk with subCode 2016, but a
    // refused access with genCode 21. Likewise genCode 32 means a file that cannot be opened with
    // osCode 2, and a corrupt one without a system code.
    const std::pair<ErrorRecord, std::string> cases[] = {
        {{.subCode = 2016, .osCode = 21}, "Disco A:X non pronto."},
        {{.osCode = 27}, "Disco A:X non formattato."},
        {{.osCode = 31}, "Disco A:X non formattato."},
        {{.osCode = 19}, "Disco A:X protetto da scrittura."},
        {{.osCode = 82}, "Directory A:X piena."},
        {{.subCode = 2016, .osCode = 5}, "Spazio sul disco A:X insufficiente."},
        {{.genCode = 21, .osCode = 5, .canDefault = true}, "Impossibile accedere al file A:X."},
        {{.osCode = 3}, "Percorso A:X non trovato."},
        {{.genCode = 32, .osCode = 2}, "Impossibile aprire il file A:X."},
        {{.subCode = 1012}, "Il file A:X risulta corrotto."},
        {{.genCode = 32}, "Il file A:X risulta corrotto."},
    };
    for (auto [error, message] : cases) {
        error.fileName = "a:x";
        EXPECT_THROW(Raise(error), Abandon);
        EXPECT_THAT(boxes.TakeTexts(), ElementsAre(message));
    }
}

TEST_F(ErrorHandling, TheTextNamesTheErrorAndWhereItArose) {
    // Parts that are not given show as question marks. The backslashes in the literal keep two
    // question marks and a slash from being read as a trigraph.
    EXPECT_EQ(ERRORMESSAGE({.severity = 1}), "Warning ?\?\?/?\?\?;Function:   Line: 0");
    EXPECT_EQ(ERRORMESSAGE({.subCode = 7,
                            .fileName = "f",
                            .subSystem = "BASE",
                            .description = "Bad",
                            .operation = "+"}),
              "Error BASE/7  Bad: f;Function:   Line: 0");

    // A sharing violation is quiet only for a caller that can go on.
    const ErrorRecord error{.genCode = kErrorOpen, .osCode = 32, .operation = "USE"};
    boxes.answers = {IDCANCEL};
    // This is the line of the Raise just below, so no line may be put between the two.
    const std::string line = std::to_string(__LINE__ + 1);
    EXPECT_THROW(Raise(error), Quit);
    EXPECT_THAT(
        boxes.TakeTexts(),
        ElementsAre(AllOf(StartsWith("Error ?\?\?/?\?\?: USE\r\nFunction: ErrorHandling_"),
                          testing::EndsWith("::TestBody  Line: " + line +
                                            "\r\n\r\nInviare rapporto di errore via email?"))));
}

TEST_F(ErrorHandling, NoTextCanAddAFieldToTheReportAddress) {
    // Characters that separate fields are encoded, the percent sign too, so %26 becomes %2526 and
    // cannot turn into an ampersand later. A semicolon in the path stays one, as %3b, while in the
    // error text it is a line break, %0d%0a. The byte 0xE8 goes out as UTF-8, %c3%a8.
    EXPECT_EQ(ErrorReportAddress("C:\\a&cc=x;b.exe", "1;?to=y %26#\"\xE8\r\n"),
              "mailto:?subject=Rapporto%20di%20errore&body=Applicazione%3a%20"
              "C%3a%5ca%26cc%3dx%3bb.exe%0d%0a%0d%0a1%0d%0a%3fto%3dy%20%2526%23%22%c3%a8%0d%0a");
}

// The mail program of this test notes its address in the registry.
TEST_F(ErrorHandling, TheReportOpensTheMailProgramOnlyOnOk) {
    constexpr char kKey[] = R"(Software\ZuzavezTest)";
    const std::string command = R"(reg.exe add HKCU\Software\ZuzavezTest /ve /f /d "%1")";
    HKEY classes;
    RegCreateKeyA(HKEY_CURRENT_USER, kKey, &classes);
    RegSetValueA(classes, R"(mailto\shell\open\command)", REG_SZ, command.c_str(), 0);
    RegSetKeyValueA(classes, "mailto", "URL Protocol", REG_SZ, "", 1);
    // For this process HKEY_CLASSES_ROOT now means the test's own key, so a mailto address leads
    // to the command above and not to the user's mail program.
    RegOverridePredefKey(HKEY_CLASSES_ROOT, classes);
    // Also runs when a check throws. The override ends before the key that it points to is closed
    // and deleted.
    const AtExit restore([&] {
        RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
        RegCloseKey(classes);
        RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
    });

    for (const int button : {IDCANCEL, IDOK}) {
        boxes.answers = {button};
        EXPECT_THROW(Raise({.description = button == IDOK ? "sent" : "kept"}), Quit);
        EXPECT_TRUE(TakeQuitRequest());
    }
    char address[2000] = "";
    user::WaitUntil(
        [&] {
            // Set anew for each try, since the call overwrites it with the length that it found.
            LONG size = sizeof address;
            return RegQueryValueA(classes, nullptr, address, &size) == 0 && *address;
        },
        "the mail program");
    EXPECT_THAT(address, StartsWith("mailto:?subject=Rapporto%20di%20errore&body="));
    EXPECT_THAT(address, testing::ContainsRegex("services_tests.exe%0d%0a%0d%0aError.*sent"));
}

}  // namespace
}  // namespace ze
