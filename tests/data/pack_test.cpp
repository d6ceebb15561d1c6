#include "data/pack.h"

#include <set>

#include "data/pack_journal.h"
#include "data/session.h"
#include "data/shared_folder.h"
#include "data/system_lock.h"
#include "support/memory_file_system.h"

namespace ze {
namespace {

constexpr char kOld[] = "*a b *c d ";
constexpr char kPacked[] = "b d ";

struct Way {
    bool withMemo;
    bool byCopying;
};

void MakeNotes(bool withMemo) {
    DBCREATE("NOTES", {withMemo ? Field{"TEXT", FieldType::kMemo}
                                : Field{"TEXT", FieldType::kCharacter, 1}});
    DBOPEN({.cFile = "NOTES"});
    for (const std::string text : {"a", "b", "c", "d"}) {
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

Texts FilesThere() {
    Texts names;
    for (const DirectoryEntry& entry : DIRECTORY("*")) names.push_back(entry.name);
    std::ranges::sort(names);
    return names;
}

class Pack : public SharedFolderTest {};

class PackWays : public Pack, public testing::WithParamInterface<Way> {
protected:
    // Packs a new table in memory while `fault` strikes at one operation after the other.
    void Sweep(const std::function<void(MemoryFileSystem&, int)>& fault) {
        errorHandler = [](const ErrorRecord&) -> Value { throw Abandon{}; };
        std::set<std::string> outcomes;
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

            Restart(files);
            const std::string notes = Notes();
            EXPECT_TRUE(notes == kPacked || (notes == kOld && !reportedSuccess)) << notes;
            EXPECT_EQ(FilesThere(), Files(GetParam()));
            outcomes.insert(notes);
        }
        EXPECT_EQ(outcomes.size(), 2U);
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
    EXPECT_EQ(FilesThere(), Files(GetParam()));
    EXPECT_EQ(Notes(), kPacked);
}

TEST_P(PackWays, SurvivesAFailureAtAnyStep) {
    Sweep([](MemoryFileSystem& files, int operation) { files.FailAt(operation); });
}

TEST_P(PackWays, SurvivesAKillAtAnyStep) { Sweep(&MemoryFileSystem::StopAt); }

INSTANTIATE_TEST_SUITE_P(, PackWays,
                         testing::Values(Way{false, false}, Way{true, false}, Way{false, true},
                                         Way{true, true}));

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

}  // namespace
}  // namespace ze
