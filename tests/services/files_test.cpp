#include <functional>

#include "runtime/date.h"
#include "runtime/errors.h"
#include "services/drives.h"
#include "services/fixture.h"
#include "services/folders.h"
#include "services/paths.h"
#include "services/read_line.h"
#include "support/memory_file_system.h"
#include "win32/code_page.h"
#include "win32/handle.h"

namespace ze {
namespace {

using FileCalls = ServicesTest;
using Folders = ServicesTest;
using Paths = ServicesTest;
using Drives = ServicesTest;
using ReadLine = ServicesTest;

uint64_t WriteTime(const std::string& name) {
    FindData found = OWIN32FINDDATA();
    const UniqueFind search(FINDFIRSTFILE(name, found));
    return std::bit_cast<uint64_t>(found.cLastWTime);
}

TEST_F(FileCalls, KeepTheCaseOfNamesAndReplaceOnlyWhenAllowed) {
    Make({"a", "b"});
    settings.upperCaseFileNames = true;
    EXPECT_FALSE(COPYFILE("a", "b", true));
    EXPECT_FALSE(MOVEFILE("a", "b"));
    EXPECT_EQ(MEMOREAD("b"), "b");
    EXPECT_TRUE(COPYFILE("a", "b"));
    EXPECT_TRUE(MOVEFILE("b", "c"));
    EXPECT_TRUE(DELETEFILE("a"));
    EXPECT_EQ(MEMOREAD("c"), "a");
    EXPECT_THAT(Tree(), ElementsAre("c"));
}

TEST_F(FileCalls, ChangeOneAttributeAtATime) {
    const auto bits = [] { return GETFILEATTRIBUTES("a") & 7; };
    Make({"a"});
    SETFILEATTRIBUTES("a", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM);
    CLEARHIDDEN("a");
    EXPECT_EQ(bits(), 5);
    SETHIDDEN("a");
    SETHIDDEN("a");
    EXPECT_EQ(bits(), 7);
    CLEARREADONLY("a");
    EXPECT_EQ(bits(), 6);
    CLEARSYSTEM("a");
    EXPECT_EQ(bits(), 2);
    CLEARHIDDEN("a");
    EXPECT_EQ(bits(), 0);

    SETHIDDEN("missing");
    EXPECT_EQ(GETFILEATTRIBUTES("missing"), -1);
}

TEST_F(FileCalls, SearchAndAnswerNothingForWhatIsNotThere) {
    Make({"a.txt", "bb.txt", "c.dat"});
    FindData found = OWIN32FINDDATA();
    EXPECT_EQ(FINDFIRSTFILE("*.no", found), INVALID_HANDLE_VALUE);
    const HANDLE search = FINDFIRSTFILE("*.txt", found);
    EXPECT_STREQ(found.cFileName, "a.txt");
    EXPECT_TRUE(FINDNEXTFILE(search, found));
    EXPECT_STREQ(found.cFileName, "bb.txt");
    EXPECT_EQ(found.nFileSizeL, 6u);
    EXPECT_FALSE(FINDNEXTFILE(search, found));
    EXPECT_TRUE(FINDCLOSE(search));

    EXPECT_GT(DISKFREESPACE(), 0u);
    EXPECT_EQ(DISKFREESPACE("Q:\\"), 0u);
    EXPECT_EQ(FULLNAME(std::string(300, 'x')), "");

    MEMOWRIT("a.ini", "[two]\r\n[one]\r\n");
    char names[32];
    const size_t length = GETPRIVATEPROFILESECTIONNAMES(names, ".\\a.ini");
    EXPECT_EQ(std::string(names, length), std::string("two\0one\0", 8));
}

TEST_F(Folders, CopyTakesHiddenFilesAndFolderTimesButNoSystemFiles) {
    Make({"a\\hidden", "a\\system", "a\\sub\\file", "a\\empty\\"});
    SETHIDDEN("a\\hidden");
    SETFILEATTRIBUTES("a\\system", FILE_ATTRIBUTE_SYSTEM);
    ASSERT_TRUE(SETFILEDATETIME("C:\\windows\\win.ini", "a\\empty"));

    EXPECT_TRUE(COPYDIR("a", "ab"));
    EXPECT_THAT(Tree("ab\\"), ElementsAre("empty\\", "hidden", "sub\\", "sub\\file"));
    EXPECT_EQ(MEMOREAD("ab\\sub\\file"), "a\\sub\\file");
    EXPECT_EQ(WriteTime("ab\\empty"), WriteTime("C:\\windows\\win.ini"));
    EXPECT_THAT(boxes.shown, IsEmpty());
}

TEST_F(Folders, CopyStopsAtTheFirstFailureAndSaysWhich) {
    Make({"a\\1", "a\\2", "a\\3", "b\\"});
    EXPECT_FALSE(COPYDIR("a", "b"));
    EXPECT_FALSE(COPYDIR("missing", "b", false));
    const FileHandle held = FOPEN("a\\2");
    EXPECT_FALSE(COPYDIR("a", "b", false));
    EXPECT_THAT(boxes.TakeTexts(), ElementsAre("Impossibile creare la cartella b.",
                                               "Impossibile impostare data e ora della cartella b.",
                                               "Impossibile copiare il file a\\2."));
    EXPECT_THAT(Tree("b\\"), ElementsAre("1"));
}

TEST_F(Folders, CopyRefusesATargetInsideItsSource) {
    Make({"a\\file", "a\\sub\\"});
    const Texts before = Tree();
    const std::pair<std::string, bool> targets[] = {{"a\\new", true},
                                                    {FULLNAME("A\\SUB\\new"), true},
                                                    {"a\\sub", false},
                                                    {"a\\sub\\..", false}};
    for (const auto& [target, create] : targets) {
        EXPECT_FALSE(COPYDIR("a", target, create));
        EXPECT_THAT(boxes.TakeTexts(),
                    ElementsAre("Impossibile creare la cartella " + target + "."));
        EXPECT_EQ(Tree(), before);
    }
}

TEST_F(Folders, DeleteTakesEveryKindOfFile) {
    Make({"a\\guarded", "a\\sub\\file", "b"});
    SETFILEATTRIBUTES("a\\guarded", 7);
    SETHIDDEN("a\\sub");
    EXPECT_TRUE(DELETEDIR("a", false));
    EXPECT_THAT(Tree(), ElementsAre("a\\", "b"));
    EXPECT_TRUE(DELETEDIR("a"));
    EXPECT_THAT(Tree(), ElementsAre("b"));
}

TEST_F(Folders, DeleteStopsAtTheFirstFailureAndSaysWhich) {
    Make({"a\\1", "a\\2\\held", "a\\3"});
    const FileHandle held = FOPEN("a\\2\\held");
    EXPECT_FALSE(DELETEDIR("a"));
    EXPECT_FALSE(DELETEDIR("missing"));
    EXPECT_THAT(boxes.TakeTexts(), ElementsAre("Impossibile cancellare il file a\\2\\held.",
                                               "Impossibile cancellare la cartella missing."));
    EXPECT_THAT(Tree("a\\"), ElementsAre("2\\", "2\\held", "3"));
}

TEST_F(Folders, DeleteNeverReachesThroughALink) {
    Make({"a\\", "precious\\file"});
    const HostLink link("a\\link", "..\\precious");
    for (const char* spelling : {"a\\link", "a\\link\\", "a/link/.", "a\\link."})
        EXPECT_FALSE(DELETEDIR(spelling, false)) << spelling;
    DELETEDIR("a");
    EXPECT_THAT(Tree("precious\\"), ElementsAre("file"));
}

// Where the link cannot be removed alone, as under Wine, it stays with its target.
TEST_F(Folders, NoEraseTakesWhatALinkToAFileLeadsTo) {
    Make({"precious", "a\\"});
    const HostLink link("a\\link", "../precious", HostLink::kFile);
    EXPECT_FALSE(DELETEFILE("a\\link"));
    EXPECT_EQ(FERASE("a\\link"), -1);
    DELFILE("a\\link");
    DELROOT("a");
    DELDIR("a");
    EXPECT_FALSE(DELETEDIR("a"));
    EXPECT_THAT(boxes.TakeTexts(), ElementsAre("Impossibile cancellare il file a\\link."));
    EXPECT_TRUE(link.Exists());
    EXPECT_EQ(MEMOREAD("precious"), "precious");
}

// Nor does a rename move it.
TEST_F(FileCalls, NoRenameMovesWhatALinkToAFileLeadsTo) {
    Make({"precious", "a\\"});
    const HostLink link("a\\link", "../precious", HostLink::kFile);
    EXPECT_FALSE(MOVEFILE("a\\link", "a\\moved"));
    EXPECT_EQ(FRENAME("a\\link", "a\\moved"), -1);
    EXPECT_EQ(FERROR(), link.Exists() ? ERROR_CANT_ACCESS_FILE : kOk);
    EXPECT_THAT(Tree(), ElementsAre("a\\", "a\\link", "precious"));
}

// A link whose target is missing bears its name as much as any file does.
TEST_F(FileCalls, NoRenameReplacesALinkWhoseTargetIsMissing) {
    Make({"mine", "gone", "a\\"});
    const HostLink link("lost", "gone", HostLink::kFile);
    ASSERT_TRUE(DELETEFILE("gone"));
    for (const char* from : {"mine", "a"}) {
        EXPECT_FALSE(MOVEFILE(from, "lost")) << from;
        EXPECT_EQ(FRENAME(from, "LOST"), -1) << from;
        EXPECT_EQ(FERROR(), ERROR_ALREADY_EXISTS) << from;
    }
    EXPECT_TRUE(link.Bears());
    EXPECT_EQ(MEMOREAD("mine"), "mine");
}

// Full paths of 256 characters or more took the system's final names over MAX_PATH with their
// prefix, and a folder reached through a link makes a short name's final path longer still.
TEST_F(Folders, EveryEraseTakesANameNearThePathLimit) {
    const std::string deep = std::string(150, 'D') + '\\' + std::string(150, 'E');
    Make({deep.substr(0, 151)});
    const std::string longest = FULLNAME(deep.substr(0, 151)) + deep.substr(151);
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + ANSITOWIDE(longest)).c_str(), nullptr));
    const HostLink shortcut("SHORT", deep);
    const std::pair<const char*, std::function<void(const std::string&, const std::string&)>>
        erases[] = {
            {"FERASE", [](auto&, auto& file) { FERASE(file); }},
            {"DELETEFILE", [](auto&, auto& file) { DELETEFILE(file); }},
            {"DELFILE", [](auto&, auto& file) { DELFILE(file); }},
            {"DELDIR", [](auto& folder, auto&) { DELDIR(folder); }},
            {"DELROOT", [](auto& folder, auto&) { DELROOT(folder); }},
            {"DELETEDIR", [](auto& folder, auto&) { DELETEDIR(folder, false); }},
        };
    const size_t here = FULLNAME("F\\").size();
    for (const auto& [call, erase] : erases) {
        std::vector<std::pair<std::string, std::string>> files{{"SHORT\\F", "SHORT\\F\\FILE"}};
        for (size_t length = 255; length <= 259; ++length)
            files.emplace_back("F", "F\\" + std::string(length - here, 'N'));
        for (const auto& [folder, file] : files) {
            Make({file});
            ASSERT_EQ(FULLNAME(file).size(),
                      file.starts_with('F') ? here + file.size() - 2 : here + 10);
            erase(folder, file);
            EXPECT_FALSE(FILE(file)) << call << ' ' << FULLNAME(file).size();
        }
    }
    EXPECT_THAT(boxes.shown, IsEmpty());
    EXPECT_THAT(Tree("SHORT\\"), ElementsAre("F\\"));
    EXPECT_TRUE(REMOVEDIR("SHORT\\F"));
}

// Windows drops a blank at the end of a name, but not one in the middle of a path.
TEST_F(Folders, DeleteKnowsALinkWhoseNameEndsWithABlank) {
    Make({"a\\", "precious\\file"});
    const HostLink link("a\\link ", "..\\precious");
    DELETEDIR("a");
    EXPECT_THAT(Tree("precious\\"), ElementsAre("file"));
}

// The code page has no full-width dot or backslash, and offers the ordinary ones for them.
TEST_F(Folders, DeleteIsNotLedOutOfItsTreeByAForeignName) {
    Make({"a\\", "precious\\file"});
    ASSERT_TRUE(CreateDirectoryW(L"a\\\uFF0E\uFF0E\uFF3Cprecious", nullptr));
    EXPECT_FALSE(DELETEDIR("a"));
    EXPECT_THAT(Tree("precious\\"), ElementsAre("file"));
}

// On files in memory, because of what a failure would erase.
TEST_F(Folders, AnEmptyNameIsNotTheRootOfTheDrive) {
    MemoryFileSystem memory;
    memory.Bytes("C:\\PRECIOUS");
    DELDIR("");
    DELROOT("");
    EXPECT_FALSE(DELETEDIR(""));
    EXPECT_FALSE(DELETEDIR("", false));
    EXPECT_TRUE(memory.Exists("C:\\PRECIOUS"));
}

TEST_F(Folders, DelDirErasesFilesUpToTheFirstThatIsHeld) {
    Make({"a\\0\\inner", "a\\1", "a\\2", "a\\3"});
    SETHIDDEN("a\\1");
    const FileHandle held = FOPEN("a\\2");
    DELDIR("a");
    EXPECT_THAT(Tree("a\\"), ElementsAre("0\\", "0\\inner", "2", "3"));
    EXPECT_THAT(boxes.shown, IsEmpty());
}

TEST_F(Folders, CheckedErasingAbandonsAfterItsMessage) {
    Make({"a\\1", "a\\2", "a\\3", "a\\4"});
    SETHIDDEN("a\\1");
    FileHandle held = FOPEN("a\\3");
    EXPECT_THROW(DELROOT("a"), Abandon);
    EXPECT_THROW(DELFILE("a\\3"), Abandon);
    EXPECT_THROW(DELFILE("Q:\\file"), Abandon);
    EXPECT_THAT(boxes.TakeTexts(),
                ElementsAre("File non accessibile.", "File non accessibile.", "Disco non pronto."));
    EXPECT_THAT(Tree(), ElementsAre("a\\", "a\\1", "a\\3", "a\\4"));

    FCLOSE(held);
    DELFILE("a\\3");
    DELFILE("a\\missing");
    EXPECT_THAT(Tree(), ElementsAre("a\\", "a\\1", "a\\4"));
}

TEST_F(Paths, NameFolders) {
    Make({"DATI\\2024\\", "file"});
    const std::string start = FULLNAME(".");
    EXPECT_TRUE(DIR("DATI\\2024"));
    EXPECT_FALSE(DIR("file"));
    EXPECT_FALSE(DIR("missing"));
    EXPECT_EQ(FULLNAME("."), start);

    EXPECT_EQ(FULLPATH("DATI/*"), start + "\\DATI");
    EXPECT_EQ(FULLPATH("C:\\file"), "C:\\");
    SETCURDIR("DATI\\2024");
    EXPECT_EQ(CURPATH(), start.substr(2) + "\\DATI\\2024\\");
    SETCURDIR("C:\\");
    EXPECT_EQ(CURPATH("C:"), "\\");
}

TEST_F(Paths, AreShortenedToAnExactLength) {
    const std::tuple<std::string, size_t, std::string> cases[] = {
        {R"(C:\CLIENTI\ARCHIVIO\2015\FATTURE.DBF)", 25, R"(C:\...\2015\FATTURE.DBF  )"},
        {R"(\CLIENTI\ARCHIVIO\2015\FATTURE.DBF)", 21, R"(\...\2015\FATTURE.DBF)"},
        {R"(C:\CLIENTI\FATTURE.DBF)", 12, R"(C:\...RE.DBF)"},
        {R"(C:\CLIENTI\FATTURE.DBF)", 4, R"(C:\.)"},
        {R"(C:\A          )", 6, R"(C:\A  )"},
    };
    for (const auto& [path, length, shortened] : cases)
        EXPECT_EQ(SHORTPATH(path, length), shortened);
}

TEST_F(Paths, ShortAndLongNamesAreTold) {
    for (const char* name : {" abcd1 ", "12345678", "a~", "COM5", "NULL"}) {
        EXPECT_TRUE(FNAME(name) && LFNFNAME(name)) << name;
    }
    for (const char* name : {"a.b", "123456789", "a b", "a+b", "a,b", "citt\xE0", "\x7F"}) {
        EXPECT_TRUE(!FNAME(name) && LFNFNAME(name)) << name;
    }
    for (const char* name : {"", "  ", "PRN", " com1 ", "a/b", "a\\b", "a\"", "*", "a:", "|"}) {
        EXPECT_TRUE(!FNAME(name) && !LFNFNAME(name)) << name;
    }
}

TEST_F(Paths, MasksExpandInOrderWithDuplicates) {
    Make({"d\\a.x", "d\\b.y", "d\\c.x\\"});
    SETHIDDEN("d\\a.x");
    EXPECT_THAT(WILDEXP({"d\\*.y", "d\\*.x", "d\\b.*"}), ElementsAre("b.y", "a.x", "b.y"));
}

TEST_F(Paths, NewNamesTellTheTimeAndNeverRepeat) {
    const DateTime before = Now();
    const std::string first = GETNEWFNAME();
    EXPECT_NE(GETNEWFNAME(), first);
    const DateTime after = Now();

    EXPECT_EQ(first[0], '\x7F');
    const DateTime named{STOD(first.substr(1, 8)), std::stoi(first.substr(9)) * 10};
    EXPECT_LT(named, after);
    EXPECT_GE(named, (DateTime{before.date, before.milliseconds - 5}));
}

TEST_F(Drives, AreListed) {
    EXPECT_THAT(ADISK(), testing::Contains("C:"));
    EXPECT_THAT(ADISK(), testing::Not(testing::Contains("Q:")));
    EXPECT_THAT(ADISK(DriveKind::kFloppy), IsEmpty());
}

TEST_F(Drives, ChecksAreSilentWhenAllIsWell) {
    Make({"file"});
    EXPECT_TRUE(ISREADY(DriveOf()));
    EXPECT_FALSE(ISREADY("Q:", false));
    EXPECT_FALSE(ISFULL(DriveOf()));
    EXPECT_FALSE(ISFULL("", UINT64_MAX));
    EXPECT_FALSE(ISPROTECTED(DriveOf()));
    EXPECT_FALSE(ISREADONLY("file"));
    EXPECT_FALSE(ISREADONLY("missing"));
    EXPECT_THAT(boxes.shown, IsEmpty());
    EXPECT_THAT(Tree(), ElementsAre("file"));
    EXPECT_EQ(MEMOREAD("file"), "file");
}

const std::string kProbeFile = std::string(8, '\x7F') + ".\x7F\x7F\x7F";

TEST_F(Drives, AnotherStationsProbeIsNoWriteProtection) {
    const FileHandle theirs = FCREATE(kProbeFile);
    EXPECT_FALSE(ISPROTECTED(""));
    EXPECT_THAT(boxes.shown, IsEmpty());
}

// What a killed station left is its probe no more. A host's link of that name stays, since no erase
// removes it, and so the probe cannot be made; but nothing is written through it.
TEST_F(Drives, AProbeTakesTheNameOfALeftoverButWritesThroughNoLink) {
    MEMOWRIT(kProbeFile, "left over");
    EXPECT_FALSE(ISPROTECTED(""));
    EXPECT_FALSE(FILE(kProbeFile));

    Make({"precious"});
    const HostLink link(kProbeFile, "precious", HostLink::kFile);
    EXPECT_TRUE(ISPROTECTED(""));
    EXPECT_THAT(boxes.TakeTexts(), ElementsAre("Disco protetto da scrittura."));
    EXPECT_EQ(MEMOREAD("precious"), "precious");
}

TEST_F(Drives, EachProblemIsToldOnce) {
    Make({kProbeFile + '\\'});  // a folder in the probe file's way
    EXPECT_TRUE(ISFULL("Q:"));
    EXPECT_TRUE(ISPROTECTED("Q:"));
    EXPECT_TRUE(ISFULL("C:", UINT64_MAX));
    EXPECT_TRUE(ISPROTECTED(""));
    EXPECT_THAT(boxes.TakeTexts(),
                ElementsAre("Disco non pronto.", "Disco non pronto.",
                            "Spazio su disco insufficiente.", "Disco protetto da scrittura."));
}

TEST_F(ReadLine, LosesNoByteAndAddsNone) {
    const std::pair<std::string, Texts> cases[] = {
        {"ab\r\n\r\nc\r\n", {"ab", "", "c"}},
        {"last", {"last"}},
        {"1234\r\n12345\r\n1234567890ab", {"1234", "12345", "12345", "67890", "ab"}},
        {"123456\r\nx", {"12345", "6", "x"}},
        {"a\rb\r", {"a", "b"}},
        {"", {}},
    };
    for (const auto& [bytes, expected] : cases) {
        MEMOWRIT("text", bytes);
        FileHandle file = FOPEN("text");
        Texts lines;
        while (const auto line = FREADLINE(file, 5)) lines.push_back(*line);
        EXPECT_EQ(lines, expected);
    }
}

}  // namespace
}  // namespace ze
