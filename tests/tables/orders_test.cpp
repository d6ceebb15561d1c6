/*
 * Checks orders against results worked out by hand. Each test fills PEOPLE, makes or reopens a bag
 * over it, and asks for positions, seeks, names or counts; those on the layout of a bag also read
 * the bytes of PEOPLE.CDX from the fixture's disk. An AMOUNT that no test has changed equals its
 * record number, so a key on AMOUNT or -AMOUNT shows which record stands where.
 */
#include "tables/engine_fixture.h"

namespace ze {
namespace {

using testing::ElementsAre;
using Orders = EngineTest;

// The orders of one bag stand together, oldest first, ahead of those of a bag opened later. The
// second order of ONE.NTX is therefore number 2 although TWO was made before it. Making an order
// also goes to its first record, here record 3 with the key -3.
TEST_F(Orders, AreNumberedByBagAndAge) {
    MakePeople({"CARLA", "anna", "BRUNO"});
    ORDCREATE({.cBag = "ONE.NTX", .cTag = "Zname", .cKey = "UPPER(TRIM(NAME))"});
    ORDCREATE({.cBag = "TWO", .cKey = "ACTIVE", .lUnique = true});
    ORDCONDSET({.cFor = "AMOUNT > 1"});
    ORDCREATE({.cBag = "ONE.NTX", .cTag = "Amount_descending", .cKey = "-AMOUNT"});
    EXPECT_EQ(INDEXORD(), 2);
    EXPECT_EQ(ORDKEYVAL(), Value(-3));

    ORDLISTCLEAR();
    EXPECT_THAT(Visible(), ElementsAre(1, 2, 3));
    // The second path names the bag that is already open and adds nothing, so TWO still comes
    // third.
    for (const char* bag : {"ONE.NTX", "c:\\data\\one.ntx", "TWO"}) ORDLISTADD(bag);
    EXPECT_EQ(RECNO(), 2);
    EXPECT_THAT((std::vector{ORDNAME(), ORDNAME(2), ORDNAME(3), ORDNAME(4)}),
                ElementsAre("ZNAME", "AMOUNT_DES", "TWO", ""));
    EXPECT_EQ(ORDKEY(2) + " for " + ORDFOR(2), "-AMOUNT for AMOUNT > 1");
    EXPECT_EQ(ORDFOR(3), "");
    EXPECT_EQ(ORDBAGNAME(3), "C:\\DATA\\TWO.CDX");
    EXPECT_TRUE(ORDISUNIQUE(3) && !ORDISUNIQUE());

    // The uncut name finds the tag that was cut to ten characters. What comes back is the number
    // of the order that was in control before.
    EXPECT_EQ(ORDSETFOCUS("amount_descending"), 1);
    EXPECT_THAT(Visible(), ElementsAre(3, 2));
    EXPECT_EQ(ORDSETFOCUS("unknown"), 2);
    EXPECT_EQ(INDEXORD(), 0);
}

TEST_F(Orders, SeekTakesTheBeginningOfAText) {
    MakePeople({"ROMA", "RO", "RIMINI", "ROVIGO ANTICA", "\xE8"});
    ORDCREATE({.cBag = "PEOPLE", .cKey = "NAME"});
    // Record 6, one past the last, is where a failed seek ends. NAME holds twelve characters, so
    // record 4 is stored as ROVIGO ANTIC: blanks beyond that width still match, a thirteenth
    // letter does not. A number sought among texts is merely not found.
    const std::pair<Value, int> cases[] = {{"", 3},
                                           {"RO", 2},
                                           {"ROM", 1},
                                           {"RO ", 2},
                                           {"\xE8", 5},
                                           {"RP", 6},
                                           {"ro", 6},
                                           {12, 6},
                                           {"ROVIGO ANTIC  ", 4},
                                           {"ROVIGO ANTICA", 6}};
    for (const auto& [key, record] : cases) {
        EXPECT_EQ(DBSEEK(key), record != 6) << testing::PrintToString(key);
        EXPECT_EQ(RECNO(), record) << testing::PrintToString(key);
    }
}

TEST_F(Orders, ASelectionOverAScopeOutlivesItsTest) {
    MakePeople({"BICE", "ANNA", "BRUNO", "BEPPE", "CARLA"}, true);
    ORDCREATE({.cBag = "PEOPLE", .cKey = "NAME"});
    DBUSEAREA({.cFile = "PEOPLE", .lShared = true, .lReadOnly = true});
    ORDLISTADD("PEOPLE");
    ORDSCOPE(Scope::kTop, "B");
    ORDSCOPE(Scope::kBottom, "B");
    // The new order takes its records from the current one within its scope, which offers 4, 1 and
    // 3, and the block then drops 3. Where a block and a text are both given, the block decides.
    ORDCONDSET({.cFor = "!DELETED()", .bFor = [] { return RECNO() != 3; }, .lUseCurrent = true});
    ORDCREATE(
        {.cBag = "\x7FVIEW1.NTX", .cKey = "RECNO()", .bKey = [] { return FIELDGET("AMOUNT"); }});
    ORDLISTCLEAR();

    ORDLISTADD("\x7FVIEW1.NTX");
    EXPECT_EQ(ORDNAME(), "\x7FVIEW1");
    // The key is a number here, so a text as scope is remembered but hides nothing.
    ORDSCOPE(Scope::kTop, "B");
    EXPECT_EQ(ORDSCOPE(Scope::kTop), Value("B"));
    EXPECT_THAT(Visible(), ElementsAre(1, 4));

    ORDCONDSET({.bFor = [] { return RECNO() > 1; }, .lUseCurrent = true});
    ORDCREATE({.cBag = "\x7FVIEW1.NTX", .cKey = "NAME"});
    EXPECT_THAT(Visible(), ElementsAre(4));
    // A condition serves one build only, so all five records are back. Record 5 divides by zero
    // and still gets a key, which sorts after the -0.25 of record 1.
    ORDCREATE({.cBag = "\x7FVIEW1.NTX", .cKey = "1 / (AMOUNT - 5)"});
    EXPECT_THAT(Visible(), ElementsAre(4, 3, 2, 1, 5));
}

TEST_F(Orders, ALoopOverAStaleOrderEnds) {
    MakePeople({"ANNA", "BRUNO", "CARLA"});
    ORDCREATE({.cBag = "PEOPLE", .cKey = "NAME"});
    ORDLISTCLEAR();
    DBGOTO(3);
    FIELDPUT("NAME", "ADA");
    ORDLISTADD("PEOPLE");
    std::vector<int> records;
    // The bag still has CARLA for record 3. If writing AMOUNT moved that record to its present
    // name, ADA, the next skip would go back to ANNA. The limit of 9 ends the loop should that
    // happen.
    for (; !DBEOF() && records.size() < 9; DBSKIP()) {
        records.push_back(RECNO());
        FIELDPUT("AMOUNT", std::ssize(records) + 10);
    }
    EXPECT_THAT(records, ElementsAre(1, 2, 3));
}

TEST_F(Orders, ALargeBuildIsLinkedThroughout) {
    constexpr int kCount = 5000;
    const auto name = [](int rank) { return "NUMBER " + STRZERO(rank, 5); };
    MakePeople({});
    // 7919 and 5000 share no factor, so each rank comes exactly once, but out of order.
    for (int i = 0; i < kCount; ++i) AddPerson(name(i * 7919 % kCount));
    ORDCREATE({.cBag = "PEOPLE", .cKey = "NAME"});
    EXPECT_EQ(ORDKEYCOUNT(), kCount);
    DBGOBOTTOM();
    for (int rank = kCount - 1; rank >= 0; --rank, DBSKIP(-1))
        ASSERT_EQ(FIELDGET("NAME"), Value(name(rank)));
    EXPECT_TRUE(DBBOF());
}

TEST_F(Orders, FreedPagesAreUsedAgain) {
    MakePeople({});
    ORDCREATE({.cBag = "PEOPLE", .cTag = "BORN", .cKey = "BORN"});
    for (int i = 0; i < 600; ++i) AddPerson(std::to_string(i * 7919));
    const auto build = [] {
        ORDCONDSET({.cFor = "!ACTIVE"});
        ORDCREATE({.cBag = "PEOPLE", .cTag = "NAME", .cKey = "NAME"});
    };
    build();
    // Taken after the first build: the second one, and the keys that leave and return later, must
    // fit into pages given back.
    const size_t size = disk.Bytes("PEOPLE.CDX").size();
    build();
    for (int record = 1; record <= 600; ++record) DBGOTO(record), FIELDPUT("ACTIVE", true);
    EXPECT_EQ(ORDKEYCOUNT(), 0);
    for (int record = 1; record <= 200; ++record) DBGOTO(record), FIELDPUT("ACTIVE", false);
    EXPECT_EQ(ORDKEYCOUNT(), 200);
    EXPECT_EQ(disk.Bytes("PEOPLE.CDX").size(), size);
}

// In the header of the bag and in that of each tag, as the description of the format has it.
TEST_F(Orders, AnEmptyListOfFreePagesIsWrittenAsNone) {
    constexpr size_t kPage = 512;
    const std::string none(4, '\xFF');
    const auto bag = [this] { return disk.Bytes("PEOPLE.CDX"); };
    const auto freeList = [&](size_t header) { return bag().substr(header + 4, 4); };
    // The page after a tag's header begins with its key.
    const auto headerOf = [&](const std::string& key) {
        const std::string bytes = bag();
        for (size_t page = kPage; page + 2 * kPage <= bytes.size(); page += kPage) {
            // The closing zero keeps a longer key that merely begins with this one from matching.
            if (bytes.substr(page + kPage, key.size() + 1) == key + '\0') return page;
        }
        ADD_FAILURE() << "no header for " << key;
        return size_t{0};
    };

    MakePeople({"ANNA", "BRUNO"});
    ORDCREATE({.cBag = "PEOPLE", .cTag = "NAME", .cKey = "NAME"});
    ORDCREATE({.cBag = "PEOPLE", .cTag = "AMOUNT", .cKey = "AMOUNT"});
    EXPECT_EQ(freeList(0), none);
    EXPECT_EQ(freeList(headerOf("NAME")), none);
    EXPECT_EQ(freeList(headerOf("AMOUNT")), none);

    // An older writer left 0 there, which means the same.
    DBCLOSEALL();
    // The table is closed first, so that no header held in memory can overwrite these bytes. Read
    // as a page number, 0 would mean the bag's own header.
    disk.Bytes("PEOPLE.CDX").replace(4, 4, 4, '\0');
    DBUSEAREA({.cFile = "PEOPLE"});
    ORDLISTADD("PEOPLE");
    AddPerson("CARLA");
    DBCOMMIT();
    EXPECT_EQ(freeList(0), none);
    EXPECT_EQ(ORDKEYCOUNT(), 3);
}

TEST_F(Orders, ABagHoldsMoreTagsThanOnePageCanList) {
    MakePeople({"BRUNO", "ANNA"});
    // The hundred names differ and do not come in alphabetical order, so the numbers checked below
    // can only follow age.
    const auto tag = [](int n) { return std::to_string(n * 7919 % 1000) + "ABCDEFG"; };
    for (int n = 1; n <= 100; ++n) ORDCREATE({.cBag = "PEOPLE", .cTag = tag(n), .cKey = "NAME"});
    __DBZAP();
    AddPerson("CARLA");
    DBUSEAREA({.cFile = "PEOPLE"});
    ORDLISTADD("PEOPLE");
    for (int n = 1; n <= 100; ++n) {
        ORDSETFOCUS(n);
        EXPECT_EQ(ORDNAME(), tag(n));
        EXPECT_TRUE(DBSEEK("CARLA") && !DBSEEK("ANNA"));
    }
}

// Only two such keys fit in a branch, which is where a tree can degenerate.
TEST_F(Orders, TheLongestKeysMayArriveInOrder) {
    for (const char* number : {"5000 + AMOUNT", "5000 - AMOUNT"}) {
        MakePeople({});
        // Both expressions stay at four digits for 1500 records, so the keys are 240 characters
        // long and arrive strictly rising in one round and strictly falling in the other.
        ORDCREATE({.cBag = "PEOPLE", .cKey = "REPLICATE(STR(" + std::string(number) + ", 4), 60)"});
        for (int i = 0; i < 1500; ++i) AddPerson("");
        EXPECT_EQ(ORDKEYCOUNT(), 1500);
        EXPECT_LT(disk.Bytes("PEOPLE.CDX").size(), 1500 * 4 * 512);
        DBCLOSEAREA();
    }
}

}  // namespace
}  // namespace ze
