/*
 * Checks what the table commands do to records, areas and files. Most tests work through the
 * current area and then compare field values, positions or the raw bytes on the fixture's disk.
 * Opening a table without lNew replaces the one in the current area, which is how several tests
 * make sure that they read back what was written. Operations that should fail run inside ErrorOf,
 * which hands back the error for inspection.
 */
#include "tables/engine_fixture.h"
#include "tables/faults.h"

namespace ze {
namespace {

using testing::ElementsAre;
using Records = EngineTest;

TEST_F(Records, EveryKindOfFieldSurvivesAClose) {
    // The length is given because the literal would otherwise end at its leading zero byte.
    const std::string longMemo = std::string(1000, 'm') + std::string("\0\x1A\r\n ", 5);
    MakePeople({"ANNA"});
    FIELDPUT("name", "A name that is too long");
    FIELDPUT("AMOUNT", -1234.567);
    FIELDPUT("BORN", Date::FromYmd(1999, 12, 31));
    FIELDPUT("ACTIVE", true);
    FIELDPUT(5, longMemo);
    DBUSEAREA({.cFile = "people.dbf", .lReadOnly = true});

    EXPECT_EQ(FIELDGET(1), Value("A name that "));
    EXPECT_EQ(STR(FIELDGET(2)), "-1234.57");
    EXPECT_EQ(FIELDGET(3), Value(Date::FromYmd(1999, 12, 31)));
    EXPECT_EQ(FIELDGET(4), Value(true));
    EXPECT_EQ(FIELDGET("Notes"), Value(longMemo));
    // A blank for a record that is not deleted, then the fields without separators: 12 characters
    // of name, 8 of amount, 8 of date, the flag and 10 for the memo's block. Blocks have 64 bytes,
    // so block 8 begins at 512, right behind the memo file's header.
    EXPECT_THAT(disk.Bytes("PEOPLE.DBF"),
                testing::EndsWith(" A name that -1234.5719991231T         8\x1A"));
}

TEST_F(Records, TheEndOfTheFileIsABlankRecordThatIgnoresChanges) {
    MakePeople({"ANNA"}, true);
    // This leaves the only record for the blank one behind it, number 2. Locking, writing and
    // deleting there raise no error, and a further skip stays put.
    DBSKIP();
    EXPECT_TRUE(RLOCK());
    FIELDPUT("NAME", "GHOST");
    DBDELETE();
    DBSKIP();
    EXPECT_TRUE(DBEOF() && !DBBOF() && !DELETED());
    EXPECT_EQ(RECNO(), 2);
    EXPECT_EQ(LASTREC(), 1);
    EXPECT_THAT(EvaluateEachInArea(Expression("NAME, AMOUNT, BORN, ACTIVE, NOTES")),
                ElementsAre(std::string(12, ' '), 0, Date{}, false, ""));

    DBSKIP(-5);
    EXPECT_TRUE(DBBOF() && !DBEOF());
    EXPECT_EQ(RECNO(), 1);
}

TEST_F(Records, AreasAreChosenByNumberAndAlias) {
    MakePeople({"ANNA"}, true);
    DBSELECTAREA(kLastArea);
    DBCREATE("NET.", {{"lock", FieldType::kCharacter, 1}});
    DBUSEAREA({.cFile = "NET."});
    OpenAgain("second");
    EXPECT_THAT(UsedAreas(), ElementsAre(1, 2, kLastArea));
    EXPECT_EQ(ALIAS(kLastArea), "NET");
    EXPECT_EQ(SELECT("Second"), 2);

    // The exception leaves while NET is selected; the scope must select SECOND again as it
    // unwinds.
    Recover([] {
        const AreaScope inNet{"net"};
        EXPECT_EQ(DBINFO(TableInfo::kFullPath), "C:\\DATA\\NET");
        EXPECT_TRUE(DBBOF() && DBEOF());
        EXPECT_EQ(EvaluateInArea(Expression("TRIM(PEOPLE->NAME) + LOCK")), Value("ANNA "));
        throw Abandon{};
    });
    EXPECT_EQ(ALIAS(), "SECOND");
    DBINFO(TableInfo::kPassword, "secret");
    EXPECT_EQ(DBINFO(TableInfo::kPassword), "secret");

    DBCLOSEALL();
    EXPECT_EQ(SELECT(), 1);
    EXPECT_FALSE(USED());
    // Without a table these answer 0 and raise no error.
    EXPECT_EQ(RECNO() + ORDKEYCOUNT() + INDEXORD(), 0);
    EXPECT_EQ(disk.Erase("PEOPLE.DBT"), kOk);
}

TEST_F(Records, MisuseIsAnErrorThatChangesNothing) {
    using namespace tables;
    MakePeople({"ANNA", "BRUNO"}, true);
    DBUSEAREA(
        {.lNew = true, .cFile = "PEOPLE", .cAlias = "READER", .lShared = true, .lReadOnly = true});
    const std::string before = disk.Bytes("PEOPLE.DBF");
    const auto create = [](Structure fields) { return [=] { DBCREATE("BAD", fields); }; };
    // Where a lock is taken first, it is there so that the missing lock is not the error reported.
    // In the second case it covers record 1 while the deletion is aimed at record 2. 99999.996
    // would round to 100000.00, nine characters for a field of eight. The key with IF is a text in
    // record 1 and a number in record 2.
    const std::pair<Fault, std::function<void()>> cases[] = {
        {kNotLocked, [] { FIELDPUT("NAME", "X"); }},
        {kNotLocked, [] { RLOCK(), DBSKIP(), DBDELETE(); }},
        {kWrongType, [] { RLOCK(), FIELDPUT("AMOUNT", "1"); }},
        {kWrongType, [] { RLOCK(), FIELDPUT("NOTES", 1); }},
        {kTooWide, [] { RLOCK(), FIELDPUT("AMOUNT", 99999.996); }},
        {kUnknownField, [] { FIELDGET("NOTHING"); }},
        {kUnknownField, [] { FIELDGET(6); }},
        {kNotExclusive, [] { FLOCK(), __DBZAP(); }},
        {kNoOrder, [] { DBSEEK("A"); }},
        {kBadKey, [] { ORDCREATE({.cBag = "BAD", .cKey = "NOTES"}); }},
        {kWrongType, [] { ORDCREATE({.cBag = "BAD", .cKey = "IF(RECNO() = 1, NAME, 0)"}); }},
        {kAreaBusy, [] { DBSETFILTER([] { return DBCLOSEAREA(), true; }), DBGOTOP(); }},
        {kReadOnly, [] { DBSELECTAREA("READER"), DBAPPEND(); }},
        {kReadOnly, [] { DBSELECTAREA("READER"), RLOCK(), DBDELETE(); }},
        {kNoTable, [] { DBSELECTAREA(0), DBSKIP(); }},
        {kUnknownAlias, [] { DBSELECTAREA("NOBODY"); }},
        {kBadArea, [] { DBSELECTAREA(kLastArea + 1); }},
        {kAliasInUse, [] { OpenAgain("people"); }},
        {kUnknownDriver, [] { DBUSEAREA({.lNew = true, .cDriver = "SQL", .cFile = "PEOPLE"}); }},
        {kBadStructure, create({})},
        {kBadStructure, create({{"A", FieldType::kCharacter, 0}})},
        {kBadStructure, create({{"A", FieldType::kDate}, {"a", FieldType::kDate}})},
    };
    // Each case starts unlocked on the first record of PEOPLE. The filter has to go before
    // DBGOTOP, which would otherwise run the one that closes its own area.
    for (const auto& [fault, operation] : cases) {
        DBSELECTAREA("PEOPLE");
        DBSETFILTER({});
        DBUNLOCK();
        DBGOTOP();
        EXPECT_EQ(ErrorOf(operation).description, fault.description);
    }
    DBCLOSEALL();
    EXPECT_EQ(disk.Bytes("PEOPLE.DBF"), before);
    EXPECT_THAT(disk.List("BAD.*"), testing::IsEmpty());
}

TEST_F(Records, FileErrorsNameTheFileAndTheSystemsReason) {
    settings.upperCaseFileNames = true;
    const ErrorRecord missing = ErrorOf([] { DBUSEAREA({.cFile = "nowhere\\absent"}); });
    EXPECT_EQ(missing.genCode, kErrorOpen);
    EXPECT_EQ(missing.osCode, kPathNotFound);
    EXPECT_EQ(missing.fileName, "nowhere\\ABSENT.DBF");

    MakePeople({"ANNA"});
    DBDELETE();
    // The deletion above is still to be written, so the close meets the full disk. The area must
    // be given up even so.
    disk.FailAt(1, kDiskFull);
    EXPECT_EQ(ErrorOf(DBCLOSEAREA).subCode, kSubCodeDiskFull);
    EXPECT_FALSE(USED());
}

TEST_F(Records, LocateLooksAtVisibleRecordsOnly) {
    MakePeople({"BICE", "ANNA", "BRUNO", "BEPPE"});
    const auto startsWithB = [] { return FIELDGET("NAME").AsText()[0] == 'B'; };
    // With true the search begins at the current record and includes it; without, it begins at the
    // first record of the order. That is why the later search from the bottom, BRUNO, still finds
    // BEPPE, record 4.
    EXPECT_TRUE(DBLOCATE(startsWithB, true));
    EXPECT_EQ(RECNO(), 1);
    DBDELETE();
    EXPECT_TRUE(DBLOCATE(startsWithB, true) && FOUND());
    EXPECT_EQ(RECNO(), 3);

    ORDCREATE({.cBag = "PEOPLE", .cKey = "NAME"});
    DBGOBOTTOM();
    EXPECT_FALSE(FOUND());
    EXPECT_TRUE(DBLOCATE(startsWithB));
    EXPECT_EQ(RECNO(), 4);
    EXPECT_FALSE(DBLOCATE([] { return false; }));
    EXPECT_TRUE(DBEOF());
}

TEST_F(Records, ACopyLeavesDeletedRecordsAndDeadMemosBehind) {
    MakePeople({"ANNA", "BRUNO", "CARLA"});
    for (; !DBEOF(); DBSKIP()) {
        FIELDPUT("NOTES", "draft");
        FIELDPUT("NOTES", "about " + RTRIM(FIELDGET("NAME").AsText()));
        if (RECNO() == 2) DBDELETE();
    }
    const Structure structure = DBSTRUCT();
    __DBCOPY("PACKED");
    EXPECT_TRUE(disk.IsFlushed("PACKED.DBF") && disk.IsFlushed("PACKED.DBT"));
    // A header of 512 bytes and one block for each of the two records kept: neither the drafts nor
    // the note of the deleted record was copied.
    EXPECT_EQ(disk.Bytes("PACKED.DBT").size(), 512 + 2 * 64);

    DBUSEAREA({.cFile = "PACKED"});
    EXPECT_EQ(DBSTRUCT(), structure);
    EXPECT_EQ(LASTREC(), 2);
    DBGOBOTTOM();
    EXPECT_EQ(FIELDGET("NOTES"), Value("about CARLA"));
    // Writing the text that is already there must not touch the memo file, so it stays flushed.
    FIELDPUT("NOTES", "about CARLA");
    EXPECT_TRUE(disk.IsFlushed("PACKED.DBT"));
}

TEST_F(Records, ACommitPutsEveryFileOnTheDisk) {
    MakePeople({"ANNA"});
    ORDCREATE({.cBag = "PEOPLE", .cKey = "NAME"});
    FIELDPUT("NAME", "ZITA");
    FIELDPUT("NOTES", "renamed");
    DBCOMMIT();
    // With a single record there is no earlier key whose beginning could be shared, so the name
    // stands in the page in full.
    EXPECT_THAT(disk.Bytes("PEOPLE.CDX"), testing::HasSubstr("ZITA"));
    for (const char* name : {"PEOPLE.DBF", "PEOPLE.DBT", "PEOPLE.CDX"})
        EXPECT_TRUE(disk.IsFlushed(name)) << name;
}

}  // namespace
}  // namespace ze
