#include "data/pack.h"

#include <set>

#include "data/pack_journal.h"
#include "data/session.h"
#include "data/shared_folder.h"
#include "data/system_lock.h"
#include "kit/timer.h"
#include "runtime/text.h"
#include "support/host_link.h"
#include "support/memory_file_system.h"

namespace ze {
namespace {

using testing::UnorderedElementsAre;

constexpr char kOld[] = "*a b *c d ";
constexpr char kPacked[] = "b d ";

struct Way {
    bool withMemo;
    bool byCopying;
};

// As a program would that knows nothing of the journal.
void MakeNotes(bool withMemo, const Texts& texts = {"a", "b", "c", "d"}) {
    DBCREATE("NOTES", {withMemo ? Field{"TEXT", FieldType::kMemo}
                                : Field{"TEXT", FieldType::kCharacter, 1}});
    DBUSEAREA({.cFile = "NOTES"});
    for (const std::string& text : texts) {
        DBAPPEND();
        FIELDPUT("TEXT", text);
        if (text == "a" || text == "c") DBDELETE();
    }
    DBCLOSE();
}

// Every record, the deleted ones with a star. The wrong memo file would give other texts.
std::string Notes() {
    DBOPEN({.cFile = "NOTES"});
    const AtExit close{DBCLOSEALL};
    std::string notes;
    for (int record = 1; record <= LASTREC(); ++record) {
        DBGOTO(record);
        notes += (DELETED() ? "*" : "") + FIELDGET("TEXT").AsText() + ' ';
    }
    return notes;
}

Texts Files(Way way) { return way.withMemo ? Texts{"NOTES.DBF", "NOTES.DBT"} : Texts{"NOTES.DBF"}; }

// Apart from the old files that a recovery has left to the user.
Texts FilesThere() {
    Texts names;
    for (const DirectoryEntry& entry : DIRECTORY("*")) {
        if (!Contains(entry.name, ".UNPACKED.")) names.push_back(entry.name);
    }
    std::ranges::sort(names);
    return names;
}

class Pack : public SharedFolderTest {};

class PackWays : public Pack, public testing::WithParamInterface<Way> {
protected:
    using Check = std::function<void(MemoryFileSystem&, bool reportedSuccess)>;

    // Packs a new table in memory while `fault` strikes at one operation after the other.
    void Sweep(const std::function<void(MemoryFileSystem&, int)>& fault, const Check& check) {
        errorHandler = [](const ErrorRecord&) -> Value { throw Abandon{}; };
        for (int operation = 1;; ++operation) {
            SCOPED_TRACE(operation);
            MemoryFileSystem files;
            files.MakeFolder(R"(C:\TORQ)");
            if (GetParam().byCopying) files.Bytes(kFixedLockTable);
            MakeNotes(GetParam().withMemo);

            fault(files, operation);
            const bool reportedSuccess = Recover([] { __MPACK("NOTES"); });
            if (!files.Mend()) break;
            boxes.TakeTexts();
            EXPECT_THAT(UsedAreas(), IsEmpty());

            check(files, reportedSuccess);
            EXPECT_EQ(FilesThere(), Files(GetParam()));
        }
    }

    // Start-ups that are killed in their turn, each one step later than the last.
    static void Restart(MemoryFileSystem& files) {
        for (int operation = 1;; ++operation) {
            for (const DirectoryEntry& leftover : DIRECTORY("\x7F*")) FERASE(leftover.name);
            files.StopAt(operation);
            Recover([] { EXPECT_TRUE(ISTABLE("NOTES.DBF")); });
            if (!files.Mend()) return;
        }
    }
};

TEST_P(PackWays, LeavesOnlyThePackedTable) {
    const auto fixed = FixedLockFolder();
    if (GetParam().byCopying) MEMOWRIT(kFixedLockTable, "");
    MakeNotes(GetParam().withMemo);
    EXPECT_EQ(Notes(), kOld);
    __MPACK("notes");
    EXPECT_EQ(WILDEXP({"*"}).size(), Files(GetParam()).size());
    EXPECT_EQ(Notes(), kPacked);
}

// The caller builds the orders again after a success only, so the report must be true either way.
TEST_P(PackWays, SurvivesAFailureAtAnyStepAndSaysWhatCameOfIt) {
    Sweep([](MemoryFileSystem& files, int operation) { files.FailAt(operation); },
          [](MemoryFileSystem& files, bool reportedSuccess) {
              Restart(files);
              EXPECT_EQ(Notes(), reportedSuccess ? kPacked : kOld);
          });
}

TEST_P(PackWays, SurvivesAKillAtAnyStep) {
    std::set<std::string> outcomes;
    Sweep(&MemoryFileSystem::StopAt, [&](MemoryFileSystem& files, bool) {
        Restart(files);
        outcomes.insert(Notes());
    });
    EXPECT_THAT(outcomes, ElementsAre(kOld, kPacked));
}

TEST_P(PackWays, NeverUndoesAReplacementOfTheTableAfterAKill) {
    int timesGone = 0;
    Sweep(&MemoryFileSystem::StopAt, [&](MemoryFileSystem& files, bool) {
        const bool isGone = !Recover([] { DBUSEAREA({.cFile = "NOTES"}); });
        DBCLOSE();
        MakeNotes(GetParam().withMemo, {"x", "y"});
        Restart(files);
        EXPECT_EQ(Notes(), "x y ");
        if (!isGone) return;

        // The replacement may be an old backup, so the only copy of the table has been spared.
        // A memo file that the pack had not moved yet was overwritten by the replacement itself.
        ++timesGone;
        for (const std::string& file : Files(GetParam())) {
            for (const std::string& spared : WILDEXP({file + ".UNPACKED.*"}))
                MEMOWRIT(file, *MEMOREAD(spared));
        }
        if (!GetParam().withMemo || FILE("NOTES.DBT.UNPACKED.*")) {
            EXPECT_EQ(Notes(), kOld);
        }
    });
    EXPECT_GT(timesGone, 0);
}

INSTANTIATE_TEST_SUITE_P(, PackWays,
                         testing::Values(Way{false, false}, Way{true, false}, Way{false, true},
                                         Way{true, true}));

TEST_F(Pack, TakesATableOfAnotherFolder) {
    CREATEDIR("YEAR");
    SETCURDIR("YEAR");
    MakeNotes(true);
    SETCURDIR("..");
    __MPACK("YEAR\\NOTES");
    EXPECT_THAT(WILDEXP({"*", "YEAR\\*"}), UnorderedElementsAre("NOTES.DBF", "NOTES.DBT"));
    SETCURDIR("YEAR");
    EXPECT_EQ(Notes(), kPacked);
}

TEST_F(Pack, AFailureIsReportedOnlyWhenTheTableAndTheSystemLockAreFreeAgain) {
    SCREATE();
    SETUSER("ME");
    MakeNotes(true);
    CREATEDIR("NOTES.DBT.UNPACKED");
    boxes.whileUp = [](HWND) { EXPECT_FALSE(NETUSED("NOTES") || NETUSED("NET.")); };
    EXPECT_THROW(__MPACK("NOTES"), Abandon);
    EXPECT_THAT(boxes.TakeTexts(), ElementsAre("Impossibile copiare il file " +
                                               std::string(8, '\x7F') + ".DBF in NOTES.DBF"));
    EXPECT_EQ(Notes(), kOld);
}

// A host's link that bears the name of the copy or of its claim stays, since no erase removes it.
TEST_F(Pack, StopsAtALinkThatBearsTheNameOfItsCopyOrClaimAndWritesNothingThroughIt) {
    MakeNotes(true);
    const std::string refused = "Impossibile copiare il file " + kPackCopy;
    const std::pair<std::string, std::string> cases[] = {
        {kPackClaim, refused + ".DBF in NOTES.DBF"},
        {kPackCopy + ".DBF", refused + ".DBF in NOTES.DBF"},
        {kPackCopy + ".DBT", refused + ".DBT in NOTES.DBT"}};
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        MEMOWRIT("PRECIOUS.DBF", "mine");
        {
            const HostLink link(name, "PRECIOUS.DBF", HostLink::kFile);
            EXPECT_THROW(__MPACK("NOTES"), Abandon);
            EXPECT_THAT(boxes.TakeTexts(), ElementsAre(message));
            EXPECT_TRUE(link.Exists());
        }
        EXPECT_EQ(MEMOREAD("PRECIOUS.DBF"), "mine");
        EXPECT_EQ(Notes(), kOld);
        EXPECT_THAT(FilesThere(), ElementsAre("NOTES.DBF", "NOTES.DBT", "PRECIOUS.DBF"));
    }
    __MPACK("NOTES");
    EXPECT_EQ(Notes(), kPacked);
}

TEST_F(Pack, AnotherStationWaitsOutTheSwapAndUndoesItWhenThePackerHasGone) {
    MakePeople();
    DBCLOSE();
    std::optional<PackJournal> journal = PackJournal::Begin("PEOPLE.DBF");
    ASSERT_TRUE(journal->Arm());
    FRENAME("PEOPLE.DBF", PackJournal::Kept("PEOPLE.DBF"));
    EXPECT_TRUE(ISTABLE("PEOPLE.DBF") && NETUSED("PEOPLE"));

    const Process other{StationProgram(), "shared"};
    user::WaitUntil([] { return FindWindowA(nullptr, "Attendere"); }, "the station to wait");
    EXPECT_FALSE(FILE("PEOPLE.DBF"));
    journal.reset();
    other.AwaitReady();
    EXPECT_EQ(DIRECTORY("PEOPLE.DBF*").size(), 1U);
}

// A station that got in between the copy and the swap would lose whatever it changed.
TEST_F(Pack, AStationLetsGoOfATableWhosePackBeganWhileItWasOpeningIt) {
    struct Racing : MemoryFileSystem {
        OsResult<std::unique_ptr<File>> Open(const std::string& name, OpenMode mode) override {
            if (name == "NOTES.DBF" && mode.shared && !std::exchange(hasBegun, true))
                journal = PackJournal::Begin(name);
            return MemoryFileSystem::Open(name, mode);
        }
        bool hasBegun = false;
        std::optional<PackJournal> journal;
    } files;
    MakeNotes(false);
    TTimer packer{10, [&] {
                      if (CURMSG() && FOPEN("NOTES.DBF")) files.journal.reset();
                  }};
    packer.Activate();
    DBOPEN({.cFile = "NOTES", .lShared = true});
    EXPECT_TRUE(files.hasBegun && !files.journal);
    DBCLOSE();
}

}  // namespace
}  // namespace ze
