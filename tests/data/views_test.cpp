/*
 * Builds temporary orders, called views, over the PEOPLE table and checks which records they show
 * and what is left after they go. The tests follow one cycle: choose an order, set a view, read
 * the initials in its order, clear it and see the former order back. A view has a bag file named
 * after its work area, which must vanish on clearing, on closing the area and on a failed build.
 */
#include "data/views.h"

#include "data/session.h"
#include "data/shared_folder.h"
#include "data/table_records.h"
#include "services/area_close.h"

namespace ze {
namespace {

class Views : public SharedFolderTest {
protected:
    Views() { MakePeople(); }
};

TEST_F(Views, HoldTheRecordsThatMeetTheConditionUntilTheyAreCleared) {
    ORDSETFOCUS("CITY");
    const BagList bags = ORDLIST();
    // No key is given, so the view takes the one of the controlling order, CITY: A of BARI, C of
    // PISA, then E and D of ROMA. Record 2, B, is left out.
    DBSETVIEW({.bFor = [] { return RECNO() != 2; }});
    EXPECT_EQ(ORDNAME(), "\x7FVIEW1");
    EXPECT_EQ(ORDFOR(), "!DELETED()");
    EXPECT_EQ(Initials(), "ACED");
    // A second view replaces the first and starts from the whole table, so B is back.
    DBSETVIEW({.cFor = "CITY != 'BARI'", .cKey = "NAME"});
    EXPECT_EQ(Initials(), "BCDE");
    EXPECT_TRUE(FILE(ViewBag(1)));

    DBCLEARVIEW();
    // CITY was in force before the first view; the second did not overwrite that memory.
    EXPECT_EQ(ORDNAME(), "CITY");
    EXPECT_EQ(ORDLIST(), bags);
    EXPECT_FALSE(FILE(ViewBag(1)));
}

TEST_F(Views, GoWithTheirAreaWhenItIsClosed) {
    SETTEMP(FULLNAME("temp") + '\\');
    DBSELECTAREA(2);
    DBOPEN({.cFile = "PEOPLE", .cAlias = "OTHER", .lShared = true});
    DBSETVIEW({.cKey = "NAME"});
    const std::string bag = SETTEMP() + "\x7FVIEW2.NTX";
    EXPECT_TRUE(FILE(bag));

    DBSELECTAREA(1);
    DBCLOSE("NOBODY");
    DBCLOSE("OTHER");
    EXPECT_FALSE(FILE(bag));
    EXPECT_EQ(SELECT("OTHER"), 0);
    EXPECT_EQ(SELECT(), 1);
    EXPECT_EQ(ALIAS(), "PEOPLE");
}

// E, record 1, is the first of ROMA. Were it entered before the test for deletion, the unique key
// would be taken and D would be missing.
TEST_F(Views, ADeletedRecordDoesNotHideItsKeyInAUniqueView) {
    DBGOTO(1);
    DBDEL();
    DBSETVIEW({.bFor = [] { return true; }, .cKey = "CITY", .lUnique = true});
    EXPECT_EQ(Initials(), "ABD");
}

// The scopes leave B, C and D. The first view keeps B and C, both of PISA, and the second, built
// on the first, keeps C. One clearing undoes both and the scopes still hold.
TEST_F(Views, CanNarrowTheControllingOrderAndPassItsScopesOn) {
    SetScopes("B", "D");
    DBSETVIEW({.cFor = "CITY = 'P'", .lCurrent = true});
    EXPECT_EQ(ORDSCOPE(Scope::kTop), "B");
    DBSETVIEW({.cFor = "NAME > 'B'", .lCurrent = true});
    EXPECT_EQ(Initials(), "C");
    DBCLEARVIEW();
    EXPECT_EQ(Initials(), "BCD");
}

TEST_F(Views, RestoreTheOrderThatTheCallerAsksFor) {
    const AreaScope inHighArea{65'533};
    DBOPEN({.cFile = "PEOPLE", .cAlias = "HIGH", .lShared = true});
    ORDADD("PEOPLE");
    // The calls depend on their sequence: with lKeepOrder the second returns to 2, the order
    // before the first view, and not to its own 1. From no order, 0, clearing leads to order 1.
    const auto orderAfter = [](int before, bool lKeepOrder) {
        ORDSETFOCUS(before);
        DBSETVIEW({.lKeepOrder = lKeepOrder});
        DBCLEARVIEW();
        return INDEXORD();
    };
    EXPECT_EQ(orderAfter(2, false), 2);
    EXPECT_EQ(orderAfter(1, true), 2);
    EXPECT_EQ(orderAfter(0, false), 1);

    ORDSETFOCUS(0);
    DBSETVIEW({});
    EXPECT_EQ(Initials(), "EBDAC");
    ORDSETFOCUS(2);
    // The argument keeps the order selected during the view; without it, clearing would go back to
    // 1.
    DBCLEARVIEW(true);
    EXPECT_EQ(INDEXORD(), 2);
}

TEST_F(Views, DoNotPassTheirOrderOnToTheAreasNextTable) {
    ORDSETFOCUS(2);
    DBSETVIEW({});
    __DBCOPY("OTHERS");
    // Closed with its view still set, the area must forget order 2, since the next table has a
    // single order.
    DBCLOSE();
    DBOPEN({.cFile = "OTHERS"});
    ORDBUILD({.cBag = "OTHERS", .cKey = "NAME"});
    DBCLEARVIEW();
    EXPECT_EQ(INDEXORD(), 1);
}

TEST_F(Views, ShowAPopupUnlessOneIsOpen) {
    std::optional<std::string> shown;
    // The popup is up just while the view is built, so the condition itself has to read it.
    const RecordTest look = [&] { return (shown = CURMSG()), true; };
    DBSETVIEW({.bFor = look});
    EXPECT_EQ(shown, "Elaborazione in corso...");
    DBSETVIEW({.bFor = look, .lNoMsg = true});
    EXPECT_EQ(shown, std::nullopt);
    POPMSG({.cText = "Mine"});
    DBSETVIEW({.bFor = look});
    EXPECT_EQ(CURMSG(), "Mine");
}

TEST_F(Views, AnAbandonedBuildLeavesTheTableItsBags) {
    const BagList bags = ORDLIST();
    const auto failing = []() -> bool { Fail({.osCode = kPathNotFound}); };
    // Selects another area while the error box is up: the cleaning must still reach area 1, where
    // the build began.
    boxes.whileUp = [](HWND) { DBSELECTAREA(2); };
    DBSELECTAREA(2);
    DBOPEN({.cFile = "PEOPLE", .cAlias = "OTHER", .lShared = true});
    DBSELECTAREA(1);
    EXPECT_THROW(DBSETVIEW({.bFor = failing}), Abandon);
    EXPECT_EQ(boxes.TakeTexts().size(), 1U);
    EXPECT_EQ(ALIAS(), "PEOPLE");
    EXPECT_EQ(ORDLIST(), bags);
    EXPECT_EQ(ORDNAME(), "NAME");
    EXPECT_EQ(CURMSG(), std::nullopt);
}

TEST_F(Views, ClearingTriesAgainButNotForEver) {
    const std::string bag = *MEMOREAD("PEOPLE.NTX");
    // Opened shared, because the table keeps the bag open all the while.
    const auto overwriteBag = [](const std::string& bytes) {
        FileHandle file = FOPEN("PEOPLE.NTX", {.access = OpenMode::kWrite, .shared = true});
        FWRITE(file, bytes);
    };
    DBSETVIEW({});
    overwriteBag(std::string(1024, '\xFF'));
    // The first attempt meets the damaged bag and shows a box; the bytes are put back while it is
    // up, so the next attempt succeeds.
    boxes.whileUp = [&](HWND) { overwriteBag(bag); };
    DBCLEARVIEW();
    EXPECT_EQ(boxes.TakeTexts().size(), 1U);
    EXPECT_EQ(ORDNAME(), "NAME");

    boxes.whileUp = nullptr;
    overwriteBag(std::string(1024, '\xFF'));
    EXPECT_THROW(DBCLEARVIEW(), Abandon);
    // With nothing repaired, the third box is the last and the clearing is abandoned.
    EXPECT_EQ(boxes.TakeTexts().size(), 3U);
}

}  // namespace
}  // namespace ze
