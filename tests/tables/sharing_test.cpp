// Two areas on one table stand for two stations. Real processes are in stations_test.py.
#include <random>

#include "tables/data_file.h"
#include "tables/engine_fixture.h"
#include "tables/order_answers.h"

namespace ze {
namespace {

using testing::ElementsAre;

// Record n is locked by the byte at this offset plus n. The byte at the offset itself is the one
// an append needs, and a file lock leaves it free.
constexpr uint64_t kLockBase = 1'000'000'000;

class Sharing : public EngineTest {
protected:
    Sharing() { MakePeople({"ANNA", "BRUNO", "CARLA"}, true); }

    // A handle apart from those of the areas, so its locks collide with theirs as another
    // station's would. They last as long as the handle does, so a caller that wants to keep one
    // must keep the pointer.
    std::unique_ptr<File> Foreign(const std::string& name = "PEOPLE.DBF") {
        return disk.Open(name, {.shared = true}).value;
    }

    // Those of the bytes at these distances from the base that somebody has locked.
    std::vector<int> Locked(std::vector<int> bytes = {0, 1, 2, 3, 4, kLockBase, kLockBase + 1}) {
        // A byte that can be locked was free and is dropped from the list. The temporary handle
        // closes at once and takes the trial lock with it.
        std::erase_if(bytes, [&](int byte) { return Foreign()->Lock(kLockBase + byte, 1) == kOk; });
        return bytes;
    }

    // The count and the key numbers agree with the records that skips visit.
    static void ExpectKeyNumbersAsSkipsFindThem() {
        const std::vector<int> visible = Visible();
        EXPECT_EQ(ORDKEYCOUNT(), std::ssize(visible));
        for (size_t i = 0; i < visible.size(); ++i) {
            DBGOTO(visible[i]);
            EXPECT_EQ(ORDKEYNO(), i + 1) << "record " << visible[i];
        }
    }

private:
    // No waiting for a content lock, so a test that holds one gets its refusal at once.
    ScopedValue<std::chrono::milliseconds> patience_{tables::contentPatience, {}};
};

TEST_F(Sharing, LocksLieAtTheAgreedOffsets) {
    EXPECT_THAT(Locked(), ElementsAre());
    // Asking again for a lock already held succeeds. A lock on another record, or an append, gives
    // up the earlier one.
    ASSERT_TRUE(RLOCK() && RLOCK());
    EXPECT_THAT(Locked(), ElementsAre(1));
    DBGOTO(3);
    ASSERT_TRUE(RLOCK());
    EXPECT_THAT(Locked(), ElementsAre(3));
    DBAPPEND();
    EXPECT_THAT(Locked(), ElementsAre(4));

    // The file lock reaches from distance 1 to 1,000,000,000, so it covers records not yet made:
    // the append needs no lock of its own for record 5. Neither RLOCK nor DBAPPEND may shrink the
    // file lock to a single record.
    ASSERT_TRUE(FLOCK() && FLOCK() && RLOCK());
    DBAPPEND();
    EXPECT_EQ(RECNO(), 5);
    EXPECT_THAT(Locked(), ElementsAre(1, 2, 3, 4, kLockBase));
    DBUNLOCK();
    EXPECT_THAT(Locked(), ElementsAre());
}

TEST_F(Sharing, RefusalsAreQuiet) {
    DBUSEAREA({.lNew = true, .cFile = "PEOPLE", .cAlias = "ALONE"});
    EXPECT_TRUE(NETERR() && !USED());
    OpenAgain("OTHER");
    EXPECT_FALSE(NETERR());

    // Byte 0 stops the append itself, while the file lock does not need it and succeeds. Byte 4
    // belongs to the record about to be made, so the append fails there as well, and so does the
    // file lock, whose range includes it.
    for (const int byte : {0, 4}) {
        const auto foreign = Foreign();
        ASSERT_EQ(foreign->Lock(kLockBase + byte, 1), kOk);
        DBAPPEND();
        EXPECT_TRUE(NETERR());
        EXPECT_EQ(FLOCK(), byte == 0);
        DBUNLOCK();
    }
    EXPECT_EQ(LASTREC(), 3);
    ASSERT_TRUE(RLOCK());
    DBSELECTAREA("PEOPLE");
    // The other area's record lock refuses both of these, but an append needs neither that record
    // nor the whole file and goes through.
    EXPECT_FALSE(RLOCK() || FLOCK());
    DBAPPEND();
    EXPECT_FALSE(NETERR());
}

TEST_F(Sharing, ALockBringsTheOthersChange) {
    // Reads the memo once beforehand, so that there is an old value which the lock has to replace.
    EXPECT_EQ(FIELDGET("NOTES"), Value(""));
    // Either kind of lock must bring in both the record and its memo without a move. AMOUNT goes
    // from 1 to 2 in the first round and to 3 in the second.
    for (const auto lock : {RLOCK, FLOCK}) {
        const Value amount = FIELDGET("AMOUNT").AsInt() + 1;
        {
            const AreaScope back;
            OpenAgain("OTHER");
            ASSERT_TRUE(RLOCK());
            FIELDPUT("AMOUNT", amount);
            FIELDPUT("NOTES", STR(amount));
            DBCLOSEAREA();
        }
        ASSERT_TRUE(lock());
        EXPECT_EQ(FIELDGET("AMOUNT"), amount);
        EXPECT_EQ(FIELDGET("NOTES"), Value(STR(amount)));
        DBUNLOCK();
    }
}

TEST_F(Sharing, AnOrderAddedElsewhereIsKeptUpToDateHere) {
    ORDCREATE({.cBag = "PEOPLE", .cTag = "NAME", .cKey = "NAME"});
    OpenAgain("OTHER");
    // PEOPLE opened the bag before this tag existed, yet the record it adds below has to get a key
    // in it. Record 4 with the key -4 then comes first.
    ORDCREATE({.cBag = "PEOPLE", .cTag = "DOWN", .cKey = "-AMOUNT"});
    {
        const AreaScope here{"PEOPLE"};
        AddPerson("ADA");
        DBUNLOCK();
    }
    EXPECT_THAT(Visible(), ElementsAre(4, 3, 2, 1));
}

TEST_F(Sharing, KeyNumbersFollowAnOrderThatIsBuiltAgainElsewhere) {
    ORDCREATE({.cBag = "PEOPLE", .cKey = "AMOUNT"});
    EXPECT_EQ(ORDKEYCOUNT(), 3);
    {
        const AreaScope back;
        OpenAgain("OTHER");
        // Both the key and the condition change, so the area that opened the old order must take
        // in both. Record 1 drops out, and key number 1 moves from record 1 to record 3, whose key
        // is -3.
        ORDCONDSET({.cFor = "AMOUNT > 1"});
        ORDCREATE({.cBag = "PEOPLE", .cKey = "-AMOUNT"});
    }
    EXPECT_EQ(ORDKEYCOUNT(), 2);
    ORDKEYGOTO(1);
    EXPECT_EQ(RECNO(), 3);
}

TEST_F(Sharing, ScopesStayOnAnOrderThatIsBuiltAgainElsewhere) {
    ORDCREATE({.cBag = "PEOPLE", .cKey = "NAME"});
    ORDSCOPE(Scope::kTop, "C");
    ORDSCOPE(Scope::kBottom, "C");
    EXPECT_THAT(Visible(), ElementsAre(3));
    {
        const AreaScope back;
        OpenAgain("OTHER");
        // CARLA, the one record within the scopes, no longer meets the condition, so nothing is
        // left. Had the scopes been lost, records 1 and 2 would show.
        ORDCONDSET({.cFor = "AMOUNT < 3"});
        ORDCREATE({.cBag = "PEOPLE", .cKey = "NAME"});
    }
    EXPECT_THAT(Visible(), ElementsAre());
    EXPECT_EQ(ORDKEYCOUNT(), 0);
    EXPECT_EQ(ORDSCOPE(Scope::kTop), Value("C"));
}

// Made here or elsewhere, in a shared table or in one that is open here alone. An exclusive open
// that changed the table leaves it with another version than it had before.
TEST_F(Sharing, TheVersionChangesWithEveryChangeAndOnlyThen) {
    ORDCREATE({.cBag = "PEOPLE", .cKey = "NAME"});
    // Closing the area writes the change and releases its locks before the version is read here.
    const auto elsewhere = [](const std::function<void()>& change) {
        const AreaScope back;
        OpenAgain("OTHER");
        change();
        DBCLOSEAREA();
    };
    const auto here = [](const std::function<void()>& change) {
        change();
        DBCOMMIT();
    };
    // By the second round the order already has the key -AMOUNT, so the last change makes the same
    // order once more. That counts as a change too.
    const std::function<void()> changes[] = {
        [] { AddPerson("ADA"); },
        [] {
            ASSERT_TRUE(RLOCK());
            DBDELETE();
        },
        [] {
            ASSERT_TRUE(RLOCK());
            FIELDPUT("NAME", "ZENO");
        },
        [] { ORDCREATE({.cBag = "PEOPLE", .cKey = "-AMOUNT"}); },
    };
    for (const bool isAlone : {false, true}) {
        SCOPED_TRACE(isAlone ? "alone" : "shared");
        const uint64_t before = DBVERSION();
        if (isAlone) {
            // Replaces the shared table in this area with an exclusive one. The bag has to be
            // added by hand, or the changes would not pass through an open order.
            DBUSEAREA({.cFile = "PEOPLE"});
            ORDLISTADD("PEOPLE");
        }
        uint64_t version = DBVERSION();
        for (const auto& change : changes) {
            (isAlone ? here : elsewhere)(change);
            EXPECT_NE(DBVERSION(), version);
            version = DBVERSION();
            DBGOTOP();
            DBSKIP();
            EXPECT_EQ(DBVERSION(), version) << "moving changes nothing";
        }
        if (isAlone) {
            DBUSEAREA({.cFile = "PEOPLE", .lShared = true});
            EXPECT_NE(DBVERSION(), before);
        }
    }
}

// The seeks suit each key the order may have: a text for NAME, -27 for -AMOUNT and 27 for AMOUNT.
// Those of another type answer none. Records 3 and 38 are each left out by one of the conditions,
// 3 by AMOUNT > 10 and 38 by AMOUNT < 30.
std::vector<std::string> Answers() {
    return OrderAnswers({Value("P2"), Value(-27), Value(27)}, {3, 20, 38}, 7);
}

// Another station makes the order anew, with another key or condition each time, and this one
// counts between two of its operations, each pair in turn. Whenever that was, what this one
// answers next is what a fresh open of the bag answers.
TEST_F(Sharing, AnOrderMadeAnewElsewhereIsTakenInWheneverThisStationCounts) {
    for (int i = 4; i <= 40; ++i) AddPerson("P" + std::to_string(41 - i));
    DBUNLOCK();
    ORDCREATE({.cBag = "PEOPLE", .cTag = "KEY", .cKey = "NAME"});
    OpenAgain("OTHER");
    ORDLISTADD("PEOPLE");
    const OrderDefinition definitions[] = {
        {"-AMOUNT", "AMOUNT > 10"}, {"NAME", ""}, {"AMOUNT", ""}, {"NAME", "AMOUNT < 30"}};
    // The loop ends by itself once the build takes fewer disk operations than the number chosen,
    // because the interruption then never comes.
    bool struck = true;
    for (int operation = 1; struck; ++operation) {
        SCOPED_TRACE(operation);
        DBSELECTAREA("PEOPLE");
        ORDKEYNO();  // to have a count that could go stale
        struck = false;
        disk.InterruptAt(operation, [&] {
            struck = true;
            const ScopedValue notDeferred{deferErrors, false};
            // The interruption arrives while OTHER is selected in the middle of its build, so the
            // count needs its own selection, undone before the build goes on.
            const AreaScope here{"PEOPLE"};
            Recover([] { ORDKEYNO(); });  // may find the bag locked
        });
        {
            // The remainder walks through the four definitions in turn: operation 1 takes the
            // second, operation 4 the first.
            const auto& [key, condition] = definitions[operation % std::size(definitions)];
            const AreaScope other{"OTHER"};
            ORDCONDSET({.cFor = condition});
            ORDCREATE({.cBag = "PEOPLE", .cTag = "KEY", .cKey = key});
        }
        // Before any answers are collected, since reading them uses the disk too.
        disk.Mend();
        std::vector<std::string> fresh;
        {
            // A new area has no earlier count or page to go by, so its answers serve as the
            // measure.
            const AreaScope elsewhere;
            OpenAgain("FRESH");
            ORDLISTADD("PEOPLE");
            fresh = Answers();
            DBCLOSEAREA();
        }
        EXPECT_EQ(Answers(), fresh);
    }
}

// A count is taken again only after a change that can alter it, but after every such change,
// whatever came before it.
TEST_F(Sharing, KeyNumbersTakeInEveryChangeThatCanMoveARecord) {
    for (const char* name : {"DORA", "EZIO", "FABIO", "GINA"}) AddPerson(name);
    DBUNLOCK();
    ORDCREATE({.cBag = "PEOPLE", .cKey = "NAME"});
    OpenAgain("OTHER");
    ORDLISTADD("PEOPLE");
    DBSELECTAREA("PEOPLE");
    const auto amount = [](int value) { return [value] { FIELDPUT("AMOUNT", value); }; };
    const auto hideDeleted = [](bool hide) { return [hide] { settings.hideDeleted = hide; }; };
    // The steps build on each other and must keep their order: a recall undoes a deletion made by
    // an earlier step. The first function changes something in this area before the count, the
    // other one works on the locked record in OTHER. An amount alone cannot move a record by name,
    // but it must not cover up a deletion that comes before or after it.
    const struct {
        const char* change;
        std::function<void()> here;
        int record;  // 0 for a new one
        std::function<void()> there;
    } steps[] = {
        {"an amount", {}, 2, amount(20)},
        {"a deletion after it", {}, 3, DBDELETE},
        {"another amount", {}, 4, amount(40)},
        {"a recall", {}, 3, DBRECALL},
        {"two deletions at once",
         {},
         2,
         [] {
             DBDELETE();
             DBUNLOCK();
             DBGOTO(5);
             ASSERT_TRUE(RLOCK());
             DBDELETE();
         }},
        {"a recall with a key at once",
         {},
         2,
         [] {
             DBRECALL();
             DBUNLOCK();
             DBGOTO(6);
             ASSERT_TRUE(RLOCK());
             FIELDPUT("NAME", "ADA");
         }},
        {"the other recall", {}, 5, DBRECALL},
        {"a key", {}, 1, [] { FIELDPUT("NAME", "ZOE"); }},
        {"a new record", {}, 0, [] { FIELDPUT("NAME", "BEA"); }},
        {"an amount that the filter reads",
         [] { DBSETFILTER([] { return FIELDGET("AMOUNT").AsInt() < 50; }); }, 6, amount(60)},
        {"a deletion in the natural order",
         [] {
             DBSETFILTER({});
             ORDSETFOCUS(0);
         },
         7, DBDELETE},
        {"an amount in the natural order", {}, 2, amount(21)},
        {"a deletion while deleted records show", hideDeleted(false), 2, DBDELETE},
        {"an amount once they are hidden again", hideDeleted(true), 4, amount(41)},
    };
    // At the end records 2 and 7 of the eight are deleted. The last step but one still counts all
    // eight, because deleted records show; the last counts six, although the other station only
    // changed an amount.
    for (const auto& [change, here, record, there] : steps) {
        SCOPED_TRACE(change);
        if (here) here();
        ORDKEYNO();  // counts, to have something that could go stale
        {
            const AreaScope other{"OTHER"};
            record == 0 ? DBAPPEND() : DBGOTO(record);
            ASSERT_TRUE(RLOCK());
            there();
            DBUNLOCK();
        }
        ExpectKeyNumbersAsSkipsFindThem();
    }
}

// The marks are read in blocks of a megabyte, here of 1,037 records, and one that another
// station changes counts wherever it lies.
TEST_F(Sharing, KeyNumbersTakeInDeletionsAnywhereInALargeTable) {
    const ScopedValue hideDeleted(settings.hideDeleted, true);
    constexpr int kRecords = 3000;
    DBCREATE("WIDE", {{"CODE", FieldType::kCharacter, 10}, {"TEXT", FieldType::kCharacter, 1000}});
    DBUSEAREA({.lNew = true, .cFile = "WIDE", .lShared = true});
    for (int record = 1; record <= kRecords; ++record) {
        DBAPPEND();
        // 7 and 3000 share no factor, so the codes all differ, and their order is not that of the
        // records.
        FIELDPUT("CODE", PADL(std::to_string(record * 7 % kRecords), 10, '0'));
        DBUNLOCK();
    }
    ORDCREATE({.cBag = "WIDE", .cKey = "CODE"});
    DBUSEAREA({.lNew = true, .cFile = "WIDE", .cAlias = "THERE", .lShared = true});
    ORDLISTADD("WIDE");
    DBSELECTAREA("WIDE");
    // A record has 1 + 10 + 1000 = 1011 bytes, so 1037 of them fit in 1,048,576. These are the
    // first and last record of the first block, the first of the second, the first of the third (2
    // * 1037 + 1) and the last of the table.
    for (const int record : {1, 1037, 1038, 2075, kRecords}) {
        SCOPED_TRACE(record);
        ORDKEYNO();
        {
            const AreaScope there{"THERE"};
            DBGOTO(record);
            ASSERT_TRUE(RLOCK());
            DBDELETE();
            DBUNLOCK();
        }
        ExpectKeyNumbersAsSkipsFindThem();
    }
}

// What another station does comes in ones and twos, in runs of appends, and in runs longer than
// the bag's list of changed records, in orders with and without scopes, a unique one and the
// natural one.
TEST_F(Sharing, KeyNumbersTakeInAppendsKeysDeletionsAndRecallsElsewhere) {
    const ScopedValue hideDeleted(settings.hideDeleted, true);
    // A fixed seed repeats the same changes in each run, so a failing round can be found again.
    std::mt19937 random(22);
    const auto anyName = [&] { return PADL(std::to_string(random() % 300), 4, '0'); };
    for (int i = 0; i < 200; ++i) AddPerson(anyName());
    DBUNLOCK();
    // Names run from 0000 to 0299, so this order has at most three different keys, 00, 01 and 02,
    // for hundreds of records.
    ORDCREATE({.cBag = "PEOPLE", .cTag = "FIRST", .cKey = "LEFT(NAME, 2)", .lUnique = true});
    ORDCREATE({.cBag = "PEOPLE", .cKey = "NAME"});
    OpenAgain("OTHER");
    ORDLISTADD("PEOPLE");
    const auto change = [&](bool appends) {
        const AreaScope other{"OTHER"};
        if (appends || random() % 3 == 0) {
            DBAPPEND();
        } else {
            DBGOTO(1 + static_cast<int>(random() % LASTREC()));
            ASSERT_TRUE(RLOCK());
        }
        if (appends || random() % 2 == 0) {
            FIELDPUT("NAME", anyName());
        } else {
            DELETED() ? DBRECALL() : DBDELETE();
        }
        DBUNLOCK();
    };
    DBSELECTAREA("PEOPLE");
    // The second entry sets scopes on the order chosen by the first and so must follow it. The
    // bottom scope 02 takes in the names that begin with it, up to 0299, so only those below 0050
    // are cut off.
    const struct {
        const char* order;
        std::function<void()> choose;
    } orders[] = {
        {"by name", [] { ORDSETFOCUS("PEOPLE"); }},
        {"within scopes",
         [] {
             ORDSCOPE(Scope::kTop, "0050");
             ORDSCOPE(Scope::kBottom, "02");
         }},
        {"unique", [] { ORDSETFOCUS("FIRST"); }},
        {"natural", [] { ORDSETFOCUS(0); }},
    };
    for (const auto& [order, choose] : orders) {
        SCOPED_TRACE(order);
        choose();
        for (int round = 0; round < 40; ++round) {
            SCOPED_TRACE(round);
            ORDKEYNO();
            // Round 1, 5, 9 and so on only append; round 7, 15 and so on make 150 mixed changes;
            // the rest make 1 to 30.
            const bool appends = round % 4 == 1;
            const int changes = round % 8 == 7 ? 150 : 1 + static_cast<int>(random() % 30);
            for (int i = 0; i < changes; ++i) change(appends);
            ExpectKeyNumbersAsSkipsFindThem();
        }
    }
}

// One count serves while the hold lasts, and the change made meanwhile comes in after it.
TEST_F(Sharing, AHeldCountTakesInAnotherStationsChangeOnceReleased) {
    ORDCREATE({.cBag = "PEOPLE", .cKey = "NAME"});
    OpenAgain("OTHER");
    ORDLISTADD("PEOPLE");
    DBSELECTAREA("PEOPLE");
    const auto appendElsewhere = [] {
        const AreaScope other{"OTHER"};
        DBAPPEND();
        // Sorts before ANNA, so once it is taken in, the number of each older key rises by one.
        FIELDPUT("NAME", "AAA");
        DBUNLOCK();
    };
    {
        const KeyCountHold held{"PEOPLE"};
        // A second hold on the same area, under its alias in other letters, and a hold on an alias
        // nobody uses must both be accepted.
        const KeyCountHold nested{"people"};
        const KeyCountHold none{"NOSUCH"};
        EXPECT_EQ(ORDKEYCOUNT(), 3);
        appendElsewhere();
        EXPECT_EQ(ORDKEYCOUNT(), 3);
        {
            const AreaScope other{"OTHER"};
            EXPECT_EQ(ORDKEYCOUNT(), 4) << "a hold is the area's own";
        }
    }
    EXPECT_EQ(ORDKEYCOUNT(), 4);
    ExpectKeyNumbersAsSkipsFindThem();

    // This hold ends after its area has been closed, which must raise no error.
    const KeyCountHold closed{"OTHER"};
    DBSELECTAREA("OTHER");
    DBCLOSEAREA();
}

// A table may end just short of the locked bytes, and Windows refuses a read that touches them
// even when they lie beyond the end of the file.
TEST_F(Sharing, NothingIsReadBeyondTheEndOfAFile) {
    for (int i = 0; i < 300; ++i) AddPerson(std::to_string(i * 7919));
    ORDCREATE({.cBag = "PEOPLE", .cKey = "NAME"});
    const auto table = Foreign(), bag = Foreign("PEOPLE.CDX");
    // The size is the offset of the first byte past the end, so a read that goes one byte too far
    // fails. Both handles stay open until the count is done, to keep the locks.
    ASSERT_EQ(table->Lock(table->Size().value, 1), kOk);
    ASSERT_EQ(bag->Lock(bag->Size().value, 1), kOk);
    EXPECT_TRUE(Recover([] { EXPECT_EQ(ORDKEYCOUNT(), 303); }));
}

TEST_F(Sharing, BagsAndMemosAreChangedOnlyUnderTheirLocks) {
    ORDCREATE({.cBag = "PEOPLE", .cKey = "NAME"});
    // One file is locked in each round, and the handle closes before the next. The operations
    // touch both files, so the error has to name the one that refused, whose bytes must be as they
    // were.
    for (const char* name : {"PEOPLE.CDX", "PEOPLE.DBT"}) {
        const auto foreign = Foreign(name);
        ASSERT_EQ(foreign->Lock(tables::DataFile::kContentLock, 1), kOk);
        const std::string before = disk.Bytes(name);
        const ErrorRecord error = ErrorOf([] {
            RLOCK();
            FIELDPUT("NOTES", "text");
            FIELDPUT("NAME", "ZITA");
            DBCOMMIT();
        });
        EXPECT_EQ(error.fileName, name);
        EXPECT_EQ(disk.Bytes(name), before);
    }
}

TEST_F(Sharing, TheHandlerMayUseAndCloseTheTableThatFailed) {
    ORDCREATE({.cBag = "PEOPLE", .cTag = "NAME", .cKey = "NAME"});
    OpenAgain("OTHER");
    ORDLISTADD("PEOPLE");
    // Runs while the error is being reported. The area must already be back on record 1, where it
    // was before the build, and the bag must be free enough for PEOPLE to walk its order.
    duringMessage = [] {
        EXPECT_EQ(RECNO(), 1);
        DBCLOSEAREA();
        const AreaScope grid{"PEOPLE"};
        EXPECT_THAT(Visible(), ElementsAre(1, 2, 3));
    };
    // Records 1 and 2 pass; on record 3 the name is asked for as a flag, so the build breaks off
    // halfway. The handler then closes the area, and unwinding from there must not add a second
    // error.
    ORDCONDSET({.bFor = [] { return RECNO() < 3 || FIELDGET("NAME").AsFlag(); }});
    EXPECT_FALSE(Recover([] { ORDCREATE({.cBag = "PEOPLE", .cTag = "BAD", .cKey = "NAME"}); }));
    EXPECT_EQ(errors.size(), 1);
}

}  // namespace
}  // namespace ze
