// Each process keeps its temporary files to itself, beside other stations in the same folder.

#include "data/session.h"
#include "data/shared_folder.h"
#include "data/views.h"
#include "services/area_close.h"
#include "services/temporary_folder.h"

namespace ze {
namespace {

class TemporaryFiles : public SharedFolderTest {
protected:
    TemporaryFiles() { MakePeople(); }

    // The folders under TEMP.
    static Texts TempFolders() {
        Texts names;
        for (const auto& entry : DIRECTORY("temp\\*", {.folders = true})) {
            if (entry.isFolder && entry.name != "." && entry.name != "..") {
                names.push_back(entry.name);
            }
        }
        return names;
    }

    static std::string OwnFolder() {
        const std::string folder = TemporaryFolder();
        return NamePart(folder.substr(0, folder.size() - 1));
    }

    static void SetView(const std::string& condition) {
        DBSETVIEW({.cFor = condition, .cKey = "NAME"});
    }
};

TEST_F(TemporaryFiles, StationsWithAViewInTheSameAreaEachWalkTheirOwn) {
    SetView("CITY = 'ROMA'");
    const Process other(StationProgram(), "view CITY='PISA'");
    other.AwaitReady();
    EXPECT_EQ(Initials(), "DE");
    DBCLEARVIEW();
    SetView("CITY = 'BARI'");

    ReleaseStations();
    other.AwaitEnd();
    EXPECT_EQ(MEMOREAD("WALK" + std::to_string(other.id())), "BC");
    EXPECT_EQ(Initials(), "A");
    EXPECT_THAT(TempFolders(), ElementsAre(OwnFolder())) << "the station that ended left its own";
    EXPECT_THAT(DIRECTORY(kTemporaryMark + std::string("*")), IsEmpty());
}

TEST_F(TemporaryFiles, WhatAKilledStationLeftGoesWhenAnotherStarts) {
    const Process killed(StationProgram(), "view CITY='PISA'");
    killed.AwaitReady();
    SetView("CITY = 'ROMA'");
    EXPECT_EQ(TempFolders().size(), 2u);
    killed.Kill();

    const Process next(StationProgram(), "shared");
    next.AwaitReady();
    EXPECT_THAT(TempFolders(), ElementsAre(OwnFolder()));
    EXPECT_EQ(Initials(), "DE");
}

// Without a TEMP that takes a folder, each makes its own in the current folder.
TEST_F(TemporaryFiles, StationsWithoutATempKeepTheirViewsApartInTheCurrentFolder) {
    SetEnvironmentVariableA("TEMP", "R:\\NOWHERE");  // no such drive
    const auto folders = [] {
        Texts names;
        for (const auto& entry : DIRECTORY(kTemporaryMark + std::string("*"), {.folders = true}))
            if (entry.isFolder) names.push_back(entry.name);
        return names;
    };
    const Process roma(StationProgram(), "view CITY='ROMA'");
    const Process pisa(StationProgram(), "view CITY='PISA'");
    roma.AwaitReady();
    pisa.AwaitReady();
    ASSERT_EQ(folders().size(), 2u);
    {
        const Process killed(StationProgram(), "view CITY='BARI'");
        killed.AwaitReady();
        EXPECT_EQ(folders().size(), 3u);
        killed.Kill();
    }
    const Process starting(StationProgram(), "shared");
    starting.AwaitReady();
    EXPECT_EQ(folders().size(), 2u) << "only the killed station's folder goes";

    ReleaseStations();
    roma.AwaitEnd();
    pisa.AwaitEnd();
    EXPECT_EQ(MEMOREAD("WALK" + std::to_string(roma.id())), "DE");
    EXPECT_EQ(MEMOREAD("WALK" + std::to_string(pisa.id())), "BC");
    EXPECT_THAT(folders(), IsEmpty()) << "each station removes its own at its end";
    EXPECT_THAT(TempFolders(), IsEmpty());
}

// Where the bags of every work area would not fit under TEMP, the folder goes to the current one.
TEST_F(TemporaryFiles, AStationHasItsViewsWhateverTheLengthOfTemp) {
    for (size_t length = 220; length <= 245; ++length) {
        SetEnvironmentVariableA("TEMP", FolderOfLength(length).c_str());
        const Process station(StationProgram(), "view CITY='PISA'");
        ASSERT_EQ(station.AwaitReadyOrMessage(), "") << "with a TEMP of " << length;
        ReleaseStations();
        station.AwaitEnd();
        EXPECT_EQ(MEMOREAD("WALK" + std::to_string(station.id())), "BC") << length;
        FERASE("RELEASE");
    }
    EXPECT_THAT(DIRECTORY(kTemporaryMark + std::string("*"), {.folders = true}), IsEmpty());
}

// A start looks only at the marker of a running station's folder, which is held, and opens nothing
// else there: the station may be opening a file of its own at that very moment. This one comes
// before the marker in a listing.
TEST_F(TemporaryFiles, AStartOpensNothingOfARunningStationsFolderButItsMarker) {
    const std::string notes = TemporaryFolder() + "NOTES.TXT";
    MEMOWRIT(notes, "mine");
    ReleaseStations();  // so that each station ends once it has started
    int refusals = 0;
    for (int start = 0; start < 40 && refusals == 0; ++start) {
        const Process starting(StationProgram(), "shared");
        while (!starting.HasEnded()) refusals += !FOPEN(notes);
    }
    EXPECT_EQ(refusals, 0);
    EXPECT_EQ(MEMOREAD(notes), "mine");
}

TEST_F(TemporaryFiles, APackCopyStaysWhileItsClaimIsHeld) {
    const std::string copy = kPackCopy + ".DBF";
    MEMOWRIT(copy, "");
    {
        const FileHandle claim = FCREATE(kPackClaim);
        const Process starting(StationProgram(), "shared");
        starting.AwaitReady();
        EXPECT_TRUE(FILE(copy));
    }
    const Process starting(StationProgram(), "shared");
    starting.AwaitReady();
    EXPECT_THAT(DIRECTORY(kTemporaryMark + std::string("*")), IsEmpty());
}

}  // namespace
}  // namespace ze
