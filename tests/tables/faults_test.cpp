// Failing disks, killed processes and damaged files.
#include <map>
#include <numeric>

#include "tables/engine_fixture.h"

namespace ze {
namespace {

using testing::ElementsAre;

// Few such keys fit in a page, so a dozen records split and empty pages at two levels.
constexpr char kLongKey[] = "REPLICATE(NAME, 20)";

// A workload that keeps account of what it has been promised.
class Sweep : public EngineTest {
protected:
    using Row = std::pair<std::string, std::string>;  // name and notes

    // The workload that the faults are aimed at. It takes the same steps in each run of a mode, so
    // that moving the fault by one operation reaches the next place.
    void Work(bool shared) {
        DBCREATE("PEOPLE", {{"NAME", FieldType::kCharacter, 12}, {"NOTES", FieldType::kMemo}});
        hasTable = true;
        DBUSEAREA({.cFile = "PEOPLE", .lShared = shared});
        Build("A", "LONG", kLongKey);
        // The first digits come as 7, 4, 1, 8, 5, 2, 9, 6, 3, so keys arrive out of order; 11 more
        // characters fill the field of 12.
        for (int i = 1; i <= 9; ++i) Store(i, std::to_string(i * 7 % 10) + "23456789ABC");
        Build("B", "NAME", "NAME");
        Build("A", "SHORT", "LEFT(NAME, 2)");
        for (int i = 1; i <= 5; ++i) Store(i, "Z" + std::to_string(i) + "3456789ABC");
        Build("A", "LONG", kLongKey);
        Build("B", "NAME", "NAME");
        __DBCOPY("COPY");
        if (!shared) {
            // Forgotten before the zap, as one that is struck halfway may or may not leave the old
            // records.
            committed.clear();
            __DBZAP();
        }
        // Record 1 after the zap, but record 10 in a shared table, which keeps its nine.
        Store(LASTREC() + 1, "LAST        ");
        DBCLOSEAREA();
    }

    void Build(const std::string& bag, const std::string& tag, const std::string& key) {
        ORDCREATE({.cBag = bag, .cTag = tag, .cKey = key});
        // Noted only once ORDCREATE has returned, so a tag whose first creation was struck is not
        // asked for later.
        built[tag] = bag;
    }

    void Store(int record, const std::string& name) {
        const Row row{name, "About " + name + std::string(record * 20, '.')};
        // Set before the first write, while committed follows only after DBCOMMIT returns. A fault
        // in between leaves both the old and the new content acceptable.
        underWay = {record, row};
        record > LASTREC() ? DBAPPEND() : DBGOTO(record);
        RLOCK();
        FIELDPUT("NAME", row.first);
        FIELDPUT("NOTES", row.second);
        DBCOMMIT();
        committed[record] = row;
        DBUNLOCK();
    }

    void CheckTable() {
        for (auto& [record, row] : committed) {
            DBGOTO(record);
            const Row found{FIELDGET("NAME").AsText(), FIELDGET("NOTES").AsText()};
            // Once the new row of an interrupted Store is found, later checks insist on it. Name
            // and notes are compared as a pair, so a new name with old notes does not pass.
            if (record == underWay.first && found == underWay.second) row = found;
            EXPECT_EQ(found, row);
        }
        for (const auto& [tag, bag] : built) ORDLISTADD(bag);
        for (int order = 1; !ORDNAME(order).empty(); ++order) {
            ORDSETFOCUS(order);
            std::vector<int> expected(LASTREC());
            std::iota(expected.begin(), expected.end(), 1);
            const auto keyOf = [](int record) { return DBGOTO(record), ORDKEYVAL().AsText(); };
            // Stable, so records with equal keys stay in the order of their numbers. Names that
            // begin with 7, 4 and 1 in records 1 to 3 should be seen as 3, 2, 1.
            std::stable_sort(expected.begin(), expected.end(),
                             [&](int a, int b) { return keyOf(a) < keyOf(b); });
            EXPECT_EQ(Visible(), expected) << ORDNAME();
        }
    }

    // Answers whether the fault struck.
    bool Run(int operation, bool isKilled, bool shared) {
        for (const DirectoryEntry& file : disk.List("*")) EXPECT_EQ(disk.Erase(file.name), kOk);
        hasTable = false;
        committed.clear();
        built.clear();
        errors.clear();

        isKilled ? disk.StopAt(operation) : disk.FailAt(operation);
        const bool isDone = Recover([&] { Work(shared); });
        // A killed process loses its open areas, so they are closed before Mend; after a mere
        // failure they stay open for the check below.
        if (isKilled) Recover(DBCLOSEALL);
        const bool hasStruck = disk.Mend();
        // A fault that is swallowed fails here, and so does work that is abandoned without one.
        EXPECT_EQ(isDone, !hasStruck);
        EXPECT_EQ(errors.empty(), !hasStruck);
        if (!isKilled && hasStruck) {
            EXPECT_THAT(errors, ElementsAre(testing::Field(&ErrorRecord::osCode, kDiskFull)));
        }
        // DBCREATE did not return, so nothing has been promised yet.
        if (!hasTable) return hasStruck;

        const bool isSound = Recover([&] {
            // Half of the survivors carry on with what they have open.
            if (USED() && operation % 2 == 0) CheckTable();
            DBUSEAREA({.cFile = "PEOPLE", .lShared = shared});
            CheckTable();
            Store(LASTREC() + 1, "AFTERWARDS  ");
            Build("A", "LONG", kLongKey);
            Build("B", "NAME", "NAME");
            CheckTable();
        });
        EXPECT_TRUE(isSound) << *errors.back().description << ' ' << errors.back().fileName;
        DBCLOSEALL();
        return hasStruck;
    }

    // Moves the fault one operation further with each run until a run ends without meeting it,
    // first with an exclusive table, then with a shared one.
    void RunAll(bool isKilled) {
        for (const bool shared : {false, true}) {
            int operation = 0;
            bool goesOn = true;
            while (goesOn && !HasFailure()) {
                // The count goes up inside the trace; without this statement the loop would stay
                // at operation 0.
                SCOPED_TRACE(testing::Message()
                             << "operation " << ++operation << ", shared " << shared);
                goesOn = Run(operation, isKilled, shared);
            }
            // Keeps a sweep that ends after a few runs from passing as a full one.
            EXPECT_GT(operation, 300);
        }
    }

    bool hasTable = false;
    std::map<int, Row> committed;
    std::pair<int, Row> underWay;              // may or may not have been written
    std::map<std::string, std::string> built;  // tags and their bags
};

TEST_F(Sweep, NothingCommittedIsLostWhenAnOperationFails) { RunAll(false); }

TEST_F(Sweep, NothingCommittedIsLostWhenTheProcessIsKilled) { RunAll(true); }

class Damage : public EngineTest {
protected:
    Damage() {
        MakePeople({"DARIO", "ANNA", "CARLA", "BRUNO", "ELENA", "FABIO"});
        for (; !DBEOF(); DBSKIP()) FIELDPUT("NOTES", std::string(56, 'm'));
        ORDCREATE({.cBag = "PEOPLE", .cKey = kLongKey});
        DBCLOSEALL();
    }

    // Puts the damaged bytes in the file's place for the length of this call, then reads table,
    // memos and order. Whichever step trips over the damage, the error must name the damaged file.
    void ExpectCorrupt(const std::string& file, const std::string& damaged) {
        const ScopedValue content{disk.Bytes(file), damaged};
        const ErrorRecord error = ErrorOf([] {
            DBUSEAREA({.cFile = "PEOPLE"});
            ORDLISTADD("PEOPLE");
            for (; !DBEOF(); DBSKIP()) FIELDGET("NOTES");
            ORDKEYCOUNT();
        });
        EXPECT_EQ(error.genCode, kErrorCorruption);
        EXPECT_EQ(error.subCode, kSubCodeCorruption);
        EXPECT_EQ(error.fileName, file);
        // Comes before content goes out of scope, so the engine has let go of the file when its
        // sound bytes return.
        DBCLOSEALL();
    }
};

TEST_F(Damage, AFileCutAnywhereIsCorrupt) {
    for (const char* file : {"PEOPLE.DBF", "PEOPLE.DBT", "PEOPLE.CDX"}) {
        const std::string whole = disk.Bytes(file);
        // Cuts to 0, 13, 26 and so on; for a file of 100 bytes the last cut would be at 91.
        for (size_t size = 0; size < whole.size() - 1 && !HasFailure(); size += 13) {
            SCOPED_TRACE(testing::Message() << file << " cut to " << size);
            ExpectCorrupt(file, whole.substr(0, size));
        }
    }
}

TEST_F(Damage, ImpossibleContentIsCorrupt) {
    using namespace std::string_literals;
    // Places in the bag that the constructor builds. A change to the records or the key there can
    // shift them, and the patches would hit something else.
    constexpr size_t kTag = 1536, kRoot = 2560, kFirstLeaf = 3072;
    // The s suffix keeps zero bytes: "\0\0"s holds two characters, while the plain literal would
    // give an empty string and patch nothing.
    const struct {
        const char* what;
        const char* file;
        size_t offset;
        std::string bytes;
    } cases[] = {
        {"another format", "PEOPLE.DBF", 0, "\x83"},
        {"too many records", "PEOPLE.DBF", 4, "\xFF\xFF\xFF\x0F"},
        {"a wrong record size", "PEOPLE.DBF", 10, "\x10"},
        {"an unknown field type", "PEOPLE.DBF", 43, "?"},
        {"no block number", "PEOPLE.DBF", 193 + 39, "x"},
        {"no block size", "PEOPLE.DBT", 6, "\0\0"s},
        {"a huge memo", "PEOPLE.DBT", 512 + 4, "\x7F"},
        {"no bag", "PEOPLE.CDX", 14, "\0"s},
        {"too long a key", "PEOPLE.CDX", kTag + 12, "\xFF"},
        {"no expression", "PEOPLE.CDX", kTag + 512, "))"},
        {"a key of no field", "PEOPLE.CDX", kTag + 512 + 10, "X"},
        {"a key of the wrong type", "PEOPLE.CDX", kTag + 512 + 10, "BORN"},
        {"a branch that is its own child", "PEOPLE.CDX", kRoot + 12 + 244, "\0\0\x0A\0"s},
        {"too many entries", "PEOPLE.CDX", kFirstLeaf + 2, "\xFF"},
        {"a leaf that follows itself", "PEOPLE.CDX", kFirstLeaf + 8, "\0\x0C\0\0"s},
        {"a record beyond the table", "PEOPLE.CDX", kFirstLeaf + 24, "\x77"},
    };
    for (const auto& [what, file, offset, bytes] : cases) {
        SCOPED_TRACE(what);
        ExpectCorrupt(file, std::string(disk.Bytes(file)).replace(offset, bytes.size(), bytes));
    }
}

TEST_F(Damage, AListOfFreePagesNeverHandsOutOneInUse) {
    const std::string sound = disk.Bytes("PEOPLE.CDX");
    for (size_t page = 512; page < sound.size(); page += 512) {
        SCOPED_TRACE(page);
        std::string& bag = disk.Bytes("PEOPLE.CDX");
        bag = sound;
        // Writes the page's offset with the low byte first: 1536, or 0x0600, becomes 00 06 00 00.
        for (size_t byte = 0; byte < 4; ++byte) bag[4 + byte] = static_cast<char>(page >> 8 * byte);
        // Assigns the table its own bytes; what counts is that they come back after the round, so
        // that BICE is record 7 each time.
        const ScopedValue table{disk.Bytes("PEOPLE.DBF"), disk.Bytes("PEOPLE.DBF")};
        EXPECT_TRUE(Recover([] {
            DBUSEAREA({.cFile = "PEOPLE"});
            ORDLISTADD("PEOPLE");
            AddPerson("BICE");
            // Opened again, so that the order is checked as it was written to the file.
            DBUSEAREA({.cFile = "PEOPLE"});
            ORDLISTADD("PEOPLE");
            EXPECT_THAT(Visible(), ElementsAre(2, 7, 4, 3, 1, 5, 6));
        }));
        DBCLOSEALL();
    }
}

TEST_F(Damage, TagsThatShareANameOrAHeaderAreCorrupt) {
    DBUSEAREA({.cFile = "PEOPLE"});
    ORDCREATE({.cBag = "PEOPLE", .cTag = "QEOPLE", .cKey = "NAME"});
    DBCLOSEALL();
    const std::string sound = disk.Bytes("PEOPLE.CDX");
    ExpectCorrupt("PEOPLE.CDX", STRTRAN(sound, "QEOPLE", "people"));

    constexpr size_t kFirstEntry = 1024 + 24;
    ExpectCorrupt("PEOPLE.CDX",
                  std::string(sound).replace(kFirstEntry + 3, 2, sound, kFirstEntry, 2));
}

TEST_F(Damage, ACutMemoFileTakesNoMoreMemos) {
    disk.Bytes("PEOPLE.DBT").resize(512 + 64);
    // Stands outside ErrorOf: the table must still open, and the error has to come from the write.
    DBUSEAREA({.cFile = "PEOPLE"});
    EXPECT_EQ(ErrorOf([] { FIELDPUT("NOTES", "in the second record's place"); }).genCode,
              kErrorCorruption);
}

TEST_F(Damage, AnInterruptedSelectionIsCorruptUntilItIsBuiltAgain) {
    const auto select = [] {
        // Admits records 1 and 2 of the six, whatever their names, so the view built again can
        // show no others.
        ORDCONDSET({.bFor = [] { return RECNO() < 3; }});
        ORDCREATE({.cBag = "VIEW", .cKey = "NAME"});
    };
    DBUSEAREA({.cFile = "PEOPLE"});
    select();
    FIELDPUT("NAME", "ZITA");
    disk.FailAt(2);
    EXPECT_EQ(ErrorOf(DBCOMMIT).subCode, kSubCodeDiskFull);
    EXPECT_EQ(ErrorOf(DBGOTOP).genCode, kErrorCorruption);
    select();
    EXPECT_THAT(Visible(), ElementsAre(2, 1));
}

}  // namespace
}  // namespace ze
