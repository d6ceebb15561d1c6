/*
 * Makes table opens, appends and the system lock wait for another station, which is a real second
 * process, and checks the popup that the user sees meanwhile. The call under test blocks this
 * thread, so a helper thread watches for the popup and then ends the obstacle. Other tests throw
 * from a timer during the wait, or check which areas and file locks remain afterwards. Stations
 * must report that they are ready before the wait begins, or there would be nothing to wait for.
 */
#include <chrono>
#include <future>

#include "data/session.h"
#include "data/shared_folder.h"
#include "data/system_lock.h"
#include "kit/timer.h"

namespace ze {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr char kBusy[] = "Il sistema \xE8 momentaneamente occupato...";

class Waits : public SharedFolderTest {
protected:
    // The tables are closed first, since one left open here would keep another station from an
    // exclusive open. The window is shown because a popup has to disable it.
    Waits() {
        MakePeople();
        DBCLOSEALL();
        window->Show();
        SetForegroundWindow(window->hWnd);
        user::AwaitWindow("Main");
    }

    // Runs `wait`, and `end` on another thread as soon as the popup shows. Answers when that was.
    // A wait that handles window messages meanwhile also has its popup looked at.
    Clock::duration Watch(const char* title, const std::string& text,
                          const std::function<void()>& wait,
                          const std::function<void()>& end = ReleaseStations,
                          const char* picture = nullptr) {
        const Clock::time_point start = Clock::now();
        auto seen = std::async(std::launch::async, [&, hWnd = window->hWnd]() -> Clock::duration {
            // Runs `end` on every way out, the time-out included; otherwise `wait` might never
            // return and the test would hang.
            const AtExit endWait{end};
            for (; Clock::now() < start + 30s; Sleep(5)) {
                const HWND popup = FindWindowA(nullptr, title);
                // Both signs are needed: the right text in the popup and the main window disabled
                // beneath it.
                if (TextIn(popup) != text || IsWindowEnabled(hWnd)) continue;
                // Taken before the picture, whose time does not belong to the wait.
                const Clock::duration after = Clock::now() - start;
                if (picture) {
                    // This needs the waiting thread to handle messages, so a picture is asked for
                    // just where the wait does so.
                    user::OnGuiThread([&] { EXPECT_THAT(CutTexts(popup), IsEmpty()); });
                    Screenshot(popup, picture);
                }
                return after;
            }
            ADD_FAILURE() << "no popup over a disabled window: " << text;
            return {};
        });
        wait();
        return seen.get();
    }

    const std::shared_ptr<TWindow> window =
        TWindow::New({.aRect = RECT{50, 50, 450, 350}, .cCaption = "Main"});
};

TEST_F(Waits, AnOpenWaitsForAnExclusiveStationAndBringsThePopupBack) {
    const Process other{StationProgram(), "exclusive"};
    other.AwaitReady();
    POPMSG({.cText = "Elaborazione in corso..."});

    // Whatever runs during the wait may select another area.
    DBSELECTAREA(4);
    // Fires inside the wait and selects area 9; the table must still open in area 4, which was
    // selected when DBOPEN was called.
    TTimer meddler{10, [] { DBSELECTAREA(9); }};
    Watch(
        "Attendere", "E' in corso un'operazione di sistema...",
        [&] {
            meddler.Activate();
            DBOPEN({.cFile = "PEOPLE", .lShared = true});
            meddler.End();
        },
        ReleaseStations, "wait_for_table");
    EXPECT_EQ(ALIAS(4), "PEOPLE");
    EXPECT_EQ(CURMSG(), "Elaborazione in corso...");
    POPMSG();
    EXPECT_TRUE(IsWindowEnabled(window->hWnd));
}

TEST_F(Waits, AnExclusiveOpenAsksForTheOthersToLeave) {
    const Process other{StationProgram(), "shared"};
    other.AwaitReady();
    Watch(
        "Attenzione", "Spegnere tutti i terminali...", [] { DBOPEN({.cFile = "PEOPLE"}); },
        ReleaseStations, "wait_for_stations");
    EXPECT_EQ(LASTREC(), 5);
    EXPECT_EQ(CURMSG(), std::nullopt);
}

TEST_F(Waits, AnAbandonedOpenEnablesTheWindowAgain) {
    const Process other{StationProgram(), "exclusive"};
    other.AwaitReady();
    // Throws once the popup is up, so the exception leaves from the middle of the wait, when the
    // window is disabled.
    TTimer abandon{10, [] {
                       if (CURMSG()) throw Abandon{};
                   }};
    abandon.Activate();
    EXPECT_THROW(DBOPEN({.cFile = "PEOPLE"}), Abandon);
    EXPECT_TRUE(IsWindowEnabled(window->hWnd));
    EXPECT_EQ(CURMSG(), std::nullopt);
}

TEST_F(Waits, AnAppendWaitsSilentlyAtFirst) {
    const Process other{StationProgram(), "record-lock"};
    other.AwaitReady();
    DBOPEN({.cFile = "PEOPLE", .lShared = true});
    // The popup is held back for at least three seconds, so a short lock goes by unnoticed.
    EXPECT_GE(Watch("Attendere", kBusy, DBAPP), 3s);
    FIELDPUT("NAME", "FEDE");
    EXPECT_EQ(Initials(), "EBDACF");
    EXPECT_TRUE(IsWindowEnabled(window->hWnd));
}

TEST_F(Waits, AnAppendOutlastsARefusedAppendLock) {
    FileHandle other = FOPEN("PEOPLE.DBF", {.shared = true});
    // Holds the byte that an append has to lock; closing the handle gives it back and lets DBAPP
    // go on.
    ASSERT_EQ(other.file->Lock(1'000'000'000, 1), kOk);
    DBOPEN({.cFile = "PEOPLE", .lShared = true});
    Watch("Attendere", kBusy, DBAPP, [&] { FCLOSE(other); });
    EXPECT_EQ(LASTREC(), 6);
}

TEST_F(Waits, TheSystemLockIsHeldByOneStationAtATime) {
    SCREATE();
    EXPECT_THAT(UsedAreas(), IsEmpty());
    const Process other{StationProgram(), "system-lock"};
    other.AwaitReady();
    // No user is set yet, so SLOCK returns at once, although the other station holds the lock, and
    // opens no table.
    SLOCK();
    EXPECT_THAT(UsedAreas(), IsEmpty());

    SETUSER("ME");
    DBSELECTAREA(3);
    Watch("Attendere", kBusy, SLOCK);
    EXPECT_EQ(SELECT(), 3);

    // Any gap would let the waiting station in.
    user::WaitUntil([&] { return other.HasEnded(); }, "the first station to end");
    const Process third{StationProgram(), "system-lock"};
    // The popup shows that the third station is waiting. It may get ready only after SUNLOCK,
    // however often SLOCK was repeated before.
    user::WaitUntil(
        [] {
            for (int i = 0; i < 100; ++i) SLOCK();
            return TextIn(FindWindowA(nullptr, "Attendere")) == kBusy;
        },
        "the second station's popup");
    SUNLOCK();
    third.AwaitReady();
}

TEST_F(Waits, OnlyASessionsLockIsReleasedAndOnce) {
    SCREATE();
    const auto inLockArea = [](const std::function<void()>& work) {
        const AreaScope lockArea{kSystemLockArea};
        work();
    };
    // An ordinary table sits in the lock's area while no user is set; SUNLOCK must leave it open
    // and area 3 selected.
    inLockArea([] { DBOPEN({.cFile = "PEOPLE", .lShared = true}); });
    DBSELECTAREA(3);
    SUNLOCK();
    EXPECT_EQ(SELECT(), 3);
    EXPECT_THAT(UsedAreas(), ElementsAre(kSystemLockArea));
    inLockArea([] { DBCLOSE(); });

    SETUSER("ME");
    SLOCK();
    SLOCK();
    EXPECT_THAT(UsedAreas(), ElementsAre(kSystemLockArea));
    // One release undoes both SLOCK calls; the second release finds nothing to do and changes
    // nothing.
    for (int release = 0; release < 2; ++release) {
        SUNLOCK();
        EXPECT_EQ(SELECT(), 3);
        EXPECT_THAT(UsedAreas(), IsEmpty());
    }
    FileHandle lockTable = FOPEN("NET.", {.shared = true});
    // A fresh handle can take the byte, so the lock in the file is gone as well as the area.
    EXPECT_EQ(lockTable.file->Lock(1'000'000'001, 1), kOk);
}

TEST_F(Waits, TheFixedLockTableComesFirstAndLocksEvenWithoutItsRecord) {
    SETUSER("ME");
    EXPECT_THROW(SLOCK(), Abandon);
    EXPECT_THAT(boxes.TakeTexts(), ElementsAre("Impossibile aprire il file NET.."));

    const auto fixed = FixedLockFolder();
    // The table in the fixed folder has a field but no record, and SCREATE then makes none in the
    // current folder.
    DBGEN(R"(C:\TORQ\NET.)", {{"LOCK", FieldType::kCharacter, 1}});
    SCREATE();
    EXPECT_FALSE(FILE("NET"));
    SLOCK();
    // Windows ties a byte lock to the handle that took it, so a second handle is refused even
    // within this process, and a lock may lie beyond the end of the file.
    EXPECT_EQ(FOPEN(kFixedLockTable, {.shared = true}).file->Lock(1'000'000'001, 1),
              kLockViolation);
    SUNLOCK();
}

TEST_F(Waits, ALockTableThatCannotBeMadeEndsTheProgram) {
    // A folder of that name stands in the way of the file, so creating it fails.
    CREATEDIR("NET");
    EXPECT_THROW(SCREATE(), Quit);
    EXPECT_THAT(boxes.TakeTexts(), ElementsAre("Impossibile accedere al file NET.."));
}

}  // namespace
}  // namespace ze
