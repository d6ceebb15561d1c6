#include "data/literals.h"
#include "data/shared_folder.h"
#include "data/table_records.h"
#include "runtime/numbers.h"
#include "services/area_close.h"

namespace ze {
namespace {

class Tables : public SharedFolderTest {
protected:
    Tables() { MakePeople(); }

    static void SetCode(int record, const char* code) {
        DBGOTO(record);
        DBLOCK(true);
        FIELDPUT("CODICE", code);
        DBUNLOCK();
    }

    // Locks go by open file, so a second work area sees them as another station does.
    static bool IsLocked() {
        const AreaScope inFreeArea{0};
        DBOPEN({.cFile = "PEOPLE", .cAlias = "OTHER", .lShared = true});
        const AtExit close{[] { DBCLOSE(); }};
        return !FLOCK();
    }
};

TEST_F(Tables, DeletingGoesOnToTheRecordThatFollowed) {
    DBSEEK("BICE");
    DBDEL();
    EXPECT_EQ(FIELDGET("NAME"), "CIRO    ");
    EXPECT_FALSE(IsLocked());

    // Once more on the record that is gone, as when another station was quicker.
    DBGOTO(2);
    DBDEL();
    DBGOBOTTOM();
    DBDEL(false);
    EXPECT_TRUE(DBEOF());
    DBDEL();
    EXPECT_EQ(Initials(), "ACD");
}

TEST_F(Tables, DeletingWithAQuestionNeedsARecordAndAnOk) {
    boxes.answers = {IDCANCEL, IDOK};
    EXPECT_FALSE(DELREC());
    EXPECT_TRUE(DELREC());
    EXPECT_EQ(Initials(), "BCDE");
    EXPECT_FALSE(DELREC());
    EXPECT_EQ(boxes.TakeTexts(), Texts(2, "Confermi la cancellazione?"));
}

TEST_F(Tables, TheNextCodeFollowsTheLastOneInNaturalOrder) {
    EXPECT_EQ(NEXTCODE(false), "         1");
    SetCode(1, "99");
    SetCode(3, "        41");
    DBSEEK("BICE");
    EXPECT_EQ(NEXTCODE(), "        42");
    EXPECT_EQ(std::pair(ORDNAME(), RECNO()), std::pair(std::string("NAME"), 2));
    EXPECT_TRUE(IsLocked());
    SetCode(5, "9999999999");
    DBLOCK(false);
    EXPECT_EQ(NEXTCODE(false), "         0");
    EXPECT_FALSE(IsLocked());
}

TEST_F(Tables, ZappingKeepsTheBagsTheOrderAndItsScopes) {
    DBOPEN({.cFile = "PEOPLE"});
    ORDADD("PEOPLE");
    ORDSETFOCUS("CITY");
    SetScopes("P", "R");
    DBZAP();
    EXPECT_EQ(LASTREC(), 0);
    EXPECT_EQ(ORDNAME(), "CITY");
    EXPECT_EQ(ORDSCOPE(Scope::kBottom), "R");
    EXPECT_EQ(NEXTCODE(), "         1");
}

TEST_F(Tables, CountingCarriesTheScopesToTheFirstOrder) {
    ORDSETFOCUS(1);
    const std::string first = ORDNAME();
    ORDSETFOCUS(2);
    SetScopes("B", "D");
    EXPECT_EQ(TOTREC(false), first == "NAME" ? 1 : 3);
    EXPECT_EQ(TOTREC(), first == "NAME" ? 3 : 1);
    EXPECT_EQ(INDEXORD(), 2);
}

TEST_F(Tables, BagsAreListedOnceForEachOrder) {
    EXPECT_EQ(ORDKEY(), "NAME");
    ORDBUILD({.cBag = "x", .cKey = "CODICE"});
    const std::string people = FULLNAME("PEOPLE.NTX");
    const BagList all = ORDLIST();
    EXPECT_THAT(all, ElementsAre(people, people, FULLNAME("X.NTX")));
    EXPECT_THAT(ORDLIST("x"), ElementsAre(people, people));
    ORDLISTCLEAR();
    EXPECT_THAT(ORDLIST(all), IsEmpty());
    EXPECT_EQ(ORDLIST(), all);
}

TEST_F(Tables, ANewAliasIsNamedAfterTheLowestFreeArea) {
    DBSELECTAREA(7);
    EXPECT_EQ(GETNEWALIAS(), "ALIAS002");
    EXPECT_EQ(SELECT(), 7);
}

TEST_F(Tables, ThePasswordGoesToTheTablesItIsMeantFor) {
    const auto passwordAfterOpen = [](const Texts& tables) {
        SETPASSWORD("secret", tables);
        EXPECT_EQ(SETPASSWORD(), "secret");
        DBOPEN({.cFile = FULLNAME("PEOPLE")});
        SETPASSWORD("");
        return DBINFO(TableInfo::kPassword);
    };
    EXPECT_EQ(passwordAfterOpen({}), "secret");
    EXPECT_EQ(passwordAfterOpen({"OTHER.DBF", "PEOPLE.DBF"}), "secret");
    EXPECT_EQ(passwordAfterOpen({"OTHER.DBF"}), "");
}

TEST_F(Tables, FilesAreTestedCopiedMovedAndDeleted) {
    EXPECT_TRUE(NETUSED("PEOPLE"));
    DBCLOSE();
    EXPECT_FALSE(NETUSED("PEOPLE") || NETUSED("NOBODY"));
    EXPECT_TRUE(COPYTABLE("PEOPLE.DBF", "A.DBF") && MOVETABLE("A.DBF", "B.DBF"));
    EXPECT_FALSE(MOVETABLE("B.DBF", "PEOPLE.DBF") || ISTABLE("A.DBF"));
    EXPECT_TRUE(ISTABLE("?.DBF"));
    EXPECT_EQ(DELETETABLE("B.DBF"), 0);
    EXPECT_EQ(DELETETABLE("B.DBF"), -1);
}

TEST_F(Tables, NoTableIsMadeOnAFullDisk) {
    EXPECT_THROW(DBGEN("NEW", DBSTRUCT(), "", UINT64_MAX), Abandon);
    EXPECT_THAT(boxes.TakeTexts(), ElementsAre("Spazio su disco insufficiente."));
    EXPECT_FALSE(ISTABLE("NEW.DBF"));
}

// A record under the locks would be refused to every station that reads it while another holds the
// lock of its number. The table is made to look almost full: the file is sparse, and its records
// are zeros. Records of 2 bytes after a header of 65 let it end exactly at the locks.
TEST_F(Tables, ASharedTableStopsShortOfItsRecordLocks) {
    constexpr uint64_t kLockBase = 1'000'000'000;
    constexpr uint32_t kRecords = 499'999'965;
    constexpr uint64_t kSize = 65 + 2 * uint64_t{kRecords} + 1;
    DBGEN("BIG", {{"FLAG", FieldType::kCharacter, 1}});
    const auto open = [] {
        return UniqueHandle(CreateFileA("BIG.DBF", GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        0, nullptr));
    };
    const auto size = [&] {
        LARGE_INTEGER bytes{};
        GetFileSizeEx(open().get(), &bytes);
        return static_cast<uint64_t>(bytes.QuadPart);
    };
    {
        const UniqueHandle file = open();
        DWORD written = 0;
        OVERLAPPED atCount{.Offset = 4};
        ASSERT_TRUE(WriteFile(file.get(), &kRecords, 4, &written, &atCount));
        OVERLAPPED atEnd{.Offset = static_cast<DWORD>(kSize - 1)};
        ASSERT_TRUE(WriteFile(file.get(), "\x1A", 1, &written, &atEnd));
    }
    ASSERT_EQ(size(), kSize);

    DBOPEN({.cFile = "BIG", .lShared = true});
    DBAPPEND();
    EXPECT_EQ(RECNO(), kRecords + 1);
    ASSERT_EQ(size(), kLockBase - 2);
    DBUNLOCK();

    EXPECT_THROW(DBAPPEND(), Abandon) << "it would end at the locks";
    EXPECT_THAT(boxes.TakeTexts(), ElementsAre("Spazio sul disco BIG.DBF insufficiente."));
    EXPECT_EQ(size(), kLockBase - 2);
    EXPECT_EQ(LASTREC(), kRecords + 1);
    const UniqueHandle other = open();
    EXPECT_TRUE(LockFile(other.get(), kLockBase, 0, 1, 0)) << "the append lock is released";
}

TEST(Literals, AreSpelledAsExpressions) {
    const std::pair<Value, Value> cases[] = {
        {"  ", R"("")"},           {0, R"("")"},
        {false, R"("")"},          {true, true},
        {-12.5, "-12.5"},          {"a\"b", R"("a" + ["] + "b")"},
        {"\"\"b", R"([""] + "b")"}};
    for (const auto& [value, literal] : cases) EXPECT_EQ(MKSTR(value), literal);
}

TEST(Literals, GiveEveryDateBack) {
    const ScopedValue<Settings> systemDates{settings, {.epoch = 1980}};
    const std::pair<Date, std::string> cases[] = {
        {Date::FromYmd(2024, 2, 1), R"(CTOD( "01/02/24" ))"},
        {Date::FromYmd(1980, 1, 1), R"(CTOD( "01/01/80" ))"},
        {Date::FromYmd(2079, 12, 31), R"(CTOD( "31/12/79" ))"},
        {Date::FromYmd(1979, 12, 31), R"(STOD( "19791231" ))"},
        {Date::FromYmd(2080, 1, 1), R"(STOD( "20800101" ))"},
        {Date::FromYmd(1900, 2, 28), R"(STOD( "19000228" ))"},
        {Date::FromYmd(1, 1, 1), R"(STOD( "00010101" ))"},
        {Date::FromYmd(9999, 12, 31), R"(STOD( "99991231" ))"}};
    for (const auto& [date, literal] : cases) {
        EXPECT_EQ(MKSTR(date), literal);
        EXPECT_EQ(Expression(literal).Evaluate(), Value(date)) << literal;
    }

    // A format that spells the century out needs no other.
    settings.dateFormat = "yyyy-mm-dd";
    EXPECT_EQ(MKSTR(Date::FromYmd(1900, 2, 28)), R"(CTOD( "1900-02-28" ))");
    EXPECT_EQ(Expression(MKSTR(Date::FromYmd(1900, 2, 28)).AsText()).Evaluate(),
              Value(Date::FromYmd(1900, 2, 28)));
}

TEST(Literals, GiveEveryTextBack) {
    const Texts pieces = {"", "\"", "'", "[", "]", " + ", "] + [", "\r\n", {'\0'}, "\" .OR. .T."};
    for (size_t number = 0; number < 10'000; ++number) {
        std::string text;
        for (size_t rest = number; rest > 0; rest /= 10) text += pieces[rest % 10];
        if (IsBlank(text)) continue;
        ASSERT_EQ(Expression(MKSTR(text).AsText()).Evaluate().AsText(), text);
    }
}

}  // namespace
}  // namespace ze
