// What a move of the grid costs on a small indexed table and on a large one: alone, and while a
// second process renames, gives a new key, appends, or deletes and recalls a record of each table
// every so often, or appends as fast as it can. The time is taken inside the window, around each
// message that moves it.
#include "win32/windows.h"

#include <commctrl.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>

#include "browse/grid.h"
#include "change_count.h"
#include "runtime/settings.h"
#include "runtime/text.h"
#include "support/memory_file_system.h"
#include "support/process.h"
#include "support/window_fixture.h"
#include "tables/orders.h"
#include "tables/work_areas.h"
#include "win32/handle.h"

namespace ze {
namespace {

constexpr int kSmall = 1'000;
constexpr int kLarge = 1'000'000;
constexpr int kRounds = 20;

// A phase ends early after this, so that a slow grid still lets the benchmark end.
constexpr std::chrono::seconds kMostPerPhase{40};

using Samples = std::vector<double>;  // milliseconds
using Clock = std::chrono::steady_clock;

// Every so many moves that no change has crossed also count afresh, in an area of their own.
constexpr int kFreshCountEvery = 50;

struct Subject {
    TWBrowse* grid = nullptr;
    const ChangeCount* changes = nullptr;
    std::string fresh;  // the alias of that area
    Samples lineMoves, pageMoves, thumbDrags;
    int checkedPositions = 0, strayPositions = 0, freshCounts = 0, stillMoves = 0;
    bool mayCountAfresh = true;  // after moves: where the changes are too frequent, only at the end
};

// Both forget their count when the order changes.
bool IsAsAFreshCount(const std::string& alias, int record, int keyNumber, int keyCount) {
    const AreaScope inFresh(alias);
    ORDSETFOCUS(0);
    ORDSETFOCUS(1);
    DBGOTO(record);
    return ORDKEYNO() == keyNumber && ORDKEYCOUNT() == keyCount;
}

double Percentile(Samples samples, int percent) {
    std::ranges::sort(samples);
    return samples.at(samples.size() * percent / 100);
}

double Slowest(const Samples& samples) { return std::ranges::max(samples); }

// Done at once after the move, so that it takes in hardly any change that the next move would
// have had to. A move is held to the table only where the count and the key numbers held still
// from its start to the end of the check: a rename never moves them, and every other change
// steps the change count before and after. After one that came during the move nothing is
// counted here, so that the next move takes it in, as it would without the check.
void CheckPosition(Subject& subject, LONG changesBefore, bool isAlwaysFresh = false) {
    const auto isStill = [&] {
        return changesBefore % 2 == 0 && subject.changes->Now() == changesBefore;
    };
    if (!isStill()) return;
    const TWBrowse& grid = *subject.grid;
    const AreaScope inTable(grid.cAlias);
    const int row = grid.oVScroll->GetPos();
    bool isInStep =
        grid.oVScroll->nMax == ORDKEYCOUNT() && row == ORDKEYNO() && grid.nRowPos <= row;
    const bool isFresh =
        isAlwaysFresh || (subject.mayCountAfresh && subject.stillMoves++ % kFreshCountEvery == 0);
    if (isFresh) isInStep &= IsAsAFreshCount(subject.fresh, RECNO(), row, grid.oVScroll->nMax);
    if (!isStill()) return;
    ++subject.checkedPositions;
    if (isFresh) ++subject.freshCounts;
    if (!isInStep) ++subject.strayPositions;
}

LRESULT CALLBACK Timed(HWND hWnd, UINT nMsg, WPARAM nWParam, LPARAM nLParam, UINT_PTR,
                       DWORD_PTR data) {
    auto& subject = *reinterpret_cast<Subject*>(data);
    const LONG changesBefore = subject.changes->Now();
    const auto start = Clock::now();
    const LRESULT result = DefSubclassProc(hWnd, nMsg, nWParam, nLParam);
    const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    if (nMsg == WM_KEYDOWN) {
        (nWParam == VK_DOWN ? subject.lineMoves : subject.pageMoves).push_back(elapsed);
    } else if (nMsg == WM_VSCROLL && LOWORD(nWParam) == SB_THUMBTRACK) {
        subject.thumbDrags.push_back(elapsed);
    } else {
        return result;
    }
    CheckPosition(subject, changesBefore);
    return result;
}

// Neighbours in the order lie far apart in the file. Every fiftieth record is deleted. The
// table is filled in memory, which is far quicker, and then written to the disk.
void MakeTable(const std::string& name, int records) {
    MemoryFileSystem memory;
    DBCREATE(name, {{"CODE", FieldType::kCharacter, 10}, {"NAME", FieldType::kCharacter, 30}});
    DBUSEAREA({.lNew = true, .cFile = name});
    for (int64_t record = 1; record <= records; ++record) {
        DBAPPEND();
        FIELDPUT(1, PADL(std::to_string(record * 7919 % records), 10, '0'));
        FIELDPUT(2, "Record " + std::to_string(record));
        if (record % 50 == 0) DBDELETE();
    }
    ORDCREATE({.cBag = name, .cKey = "CODE"});
    DBCLOSEAREA();
    for (const char* extension : {".DBF", ".CDX"}) {
        std::ofstream(name + extension, std::ios::binary) << memory.Bytes(name + extension);
    }
}

std::string TableName(int records) { return "T" + std::to_string(records); }

void Open(Subject& subject, TWindow& window, int records, int left, const ChangeCount& changes) {
    subject.changes = &changes;
    const std::string name = TableName(records);
    MakeTable(name, records);
    subject.fresh = "FRESH" + std::to_string(records);
    for (const std::string& alias : {subject.fresh, name}) {
        DBUSEAREA({.lNew = true, .cFile = name, .cAlias = alias, .lShared = true});
        ORDLISTADD(name);
    }
    const auto line = [](TWBrowse& oBrw) {
        const AreaScope inTable(oBrw.cAlias);
        return Cells{FIELDGET(1).AsText(), FIELDGET(2).AsText()};
    };
    subject.grid = &TWBrowse::New(window, {.nLeft = left,
                                           .nWidth = 300,
                                           .nHeight = 400,
                                           .bLine = line,
                                           .aHeaders = {"Code", "Name"},
                                           .aColSizes = {100, 0}});
    // Wine's drawing of the scroll bar would hide what the rest of a move costs.
    subject.grid->oVScroll->lReDraw = false;
    SetWindowSubclass(subject.grid->hWnd, Timed, 0, reinterpret_cast<DWORD_PTR>(&subject));
}

// The grids take turns at every single move, so that a busy spell of the machine slows both. Each
// round starts somewhere else in the tables, and far enough from their ends. Answers whether the
// round was made whole before the deadline.
bool Exercise(const std::array<Subject*, 2>& subjects, int round, Clock::time_point deadline) {
    const auto inTime = [&] { return Clock::now() < deadline; };
    for (const double place : {0.9 - 0.01 * round, 0.1 + 0.025 * round}) {
        for (Subject* subject : subjects) {
            if (!inTime()) return false;
            user::DragThumb(subject->grid->hWnd, SB_VERT, place);
        }
    }
    for (const auto& [key, times] : {std::pair(VK_DOWN, 40), std::pair(VK_NEXT, 8)}) {
        for (int i = 0; i < times; ++i) {
            for (Subject* subject : subjects) {
                if (!inTime()) return false;
                subject->grid->SendMsg(WM_KEYDOWN, key);
            }
        }
    }
    return true;
}

std::string EventName() { return "grid-bench-" + std::to_string(GetCurrentProcessId()); }

// Changes a record of each table every `period` milliseconds for as long as it lives, in the way
// that `kind` names to the station.
class Station {
public:
    Station(const char* kind, int period) {
        const std::string event = EventName();
        stop_.reset(CreateEventA(nullptr, true, false, event.c_str()));
        char self[MAX_PATH];
        GetModuleFileNameA(nullptr, self, MAX_PATH);
        std::string program = self;
        program = program.substr(0, program.rfind('\\') + 1) + "grid_station.exe";
        station_.emplace(program, std::string(kind) + ' ' + std::to_string(period) + ' ' + event +
                                      ' ' + TableName(kSmall) + ' ' + TableName(kLarge));
        station_->AwaitReady();
    }

    ~Station() {
        SetEvent(stop_.get());
        station_->AwaitEnd();
    }

private:
    UniqueHandle stop_;
    std::optional<Process> station_;
};

// How much slower the large table may be than the small one.
struct Limits {
    double median = 0;      // 0 for none, here and below
    double percentile = 0;  // the 90th
    double slowest = 0;
};

constexpr Limits kSteady{.median = 2, .percentile = 3};
constexpr Limits kBusy{.median = 3, .slowest = 5};

struct Phase {
    const char* name;
    const char* kind = "";  // of change, to the station
    int period = -1;        // -1 while nobody else changes the tables, 0 for as fast as it can
    Limits limits = kSteady;
    // Beside a process that appends as fast as it can, every skip waits for the index's lock,
    // whatever the size of the table, and so a phase ends when its time is up.
    bool mustEndInTime = true;
};

void Expect(const char* phase, const char* move, const char* figure, double ratio, double limit) {
    if (limit > 0 && ratio > limit) {
        std::printf("  MISSED: %s, %s: %s %.2f times, above %.0f\n", phase, move, figure, ratio,
                    limit);
        ADD_FAILURE() << phase << ", " << move << ": " << figure << " " << ratio;
    }
}

void Measure(const Phase& phase, Subject& small, Subject& large) {
    for (Subject* subject : {&small, &large})
        *subject = {.grid = subject->grid,
                    .changes = subject->changes,
                    .fresh = subject->fresh,
                    .mayCountAfresh = phase.period < 0 || phase.period >= 200};
    std::optional<Station> station;
    if (phase.period >= 0) station.emplace(phase.kind, phase.period);

    const auto start = Clock::now();
    std::array subjects{&small, &large};
    int rounds = 0;
    while (rounds < kRounds && Exercise(subjects, rounds, start + kMostPerPhase)) {
        std::swap(subjects[0], subjects[1]);
        ++rounds;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    station.reset();
    // A fresh count of the large table takes longer than the station may wait, so each phase
    // ends with one, after a paint that has taken in the last changes.
    for (Subject* subject : subjects) {
        RedrawWindow(subject->grid->hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        CheckPosition(*subject, subject->changes->Now(), true);
    }

    std::printf("%s: %d whole rounds of %d, in %.1f s\n", phase.name, rounds, kRounds, seconds);
    if (phase.mustEndInTime && rounds < kRounds) {
        std::printf("  MISSED: %s: %d rounds of %d in %.0f s\n", phase.name, rounds, kRounds,
                    std::chrono::duration<double>(kMostPerPhase).count());
        ADD_FAILURE() << phase.name << " did not end in time";
    }
    const std::pair<const char*, Samples Subject::*> moves[] = {
        {"line move", &Subject::lineMoves},
        {"page move", &Subject::pageMoves},
        {"thumb drag", &Subject::thumbDrags}};
    for (const auto& [name, samples] : moves) {
        const Samples& onSmall = small.*samples;
        const Samples& onLarge = large.*samples;
        if (onSmall.empty() || onLarge.empty()) {
            std::printf("  %-10s none ended in time\n", name);
            ADD_FAILURE() << phase.name << ", " << name << ": none in time";
            continue;
        }
        const double median = Percentile(onLarge, 50) / Percentile(onSmall, 50);
        const double percentile = Percentile(onLarge, 90) / Percentile(onSmall, 90);
        const double slowest = Slowest(onLarge) / Slowest(onSmall);
        std::printf(
            "  %-10s median %6.2f ms on %d records, %6.2f ms on %d: %.2f times; 90th percentile "
            "%6.2f and %6.2f ms: %.2f times; slowest %6.2f and %6.2f ms: %.2f times\n",
            name, Percentile(onSmall, 50), kSmall, Percentile(onLarge, 50), kLarge, median,
            Percentile(onSmall, 90), Percentile(onLarge, 90), percentile, Slowest(onSmall),
            Slowest(onLarge), slowest);
        Expect(phase.name, name, "median", median, phase.limits.median);
        Expect(phase.name, name, "90th percentile", percentile, phase.limits.percentile);
        Expect(phase.name, name, "slowest", slowest, phase.limits.slowest);
    }
    for (const Subject* subject : {&small, &large}) {
        const size_t moves =
            subject->lineMoves.size() + subject->pageMoves.size() + subject->thumbDrags.size();
        std::printf(
            "  positions checked after %d of %zu moves on %d records, %d of them against a fresh "
            "count\n",
            subject->checkedPositions, moves, subject == &small ? kSmall : kLarge,
            subject->freshCounts);
    }
    EXPECT_EQ(small.strayPositions, 0) << phase.name;
    EXPECT_EQ(large.strayPositions, 0) << phase.name;
    std::fflush(stdout);
}

using GridBench = WindowTest;

TEST_F(GridBench, MovesCostNoMoreOnALargeTable) {
    const ScopedValue hideDeleted(settings.hideDeleted, true);
    const auto running = LoopScope();
    Subject small, large;
    const auto window = TWindow::New({.aRect = RECT{20, 20, 680, 500}, .cCaption = "Bench"});
    const ChangeCount changes(EventName() + "-changes");
    Open(small, *window, kSmall, 0, changes);
    Open(large, *window, kLarge, 320, changes);
    window->Activate();
    user::AwaitWindow("Bench");

    for (const Phase& phase : {
             Phase{"alone"},
             Phase{"renamed every 200 ms", "rename", 200},
             Phase{"renamed every 50 ms", "rename", 50},
             Phase{"given another key every 200 ms", "rekey", 200},
             Phase{"given another key every 50 ms", "rekey", 50, kBusy},
             Phase{"appended every 200 ms", "append", 200},
             Phase{"appended every 50 ms", "append", 50, kBusy},
             Phase{"deleted or recalled every 200 ms", "delete", 200},
             Phase{"deleted or recalled every 50 ms", "delete", 50, kBusy},
             Phase{"appended as fast as the other process can", "append", 0, kBusy, false},
         }) {
        Measure(phase, small, large);
    }
    window->End();
    DBCLOSEALL();
}

}  // namespace
}  // namespace ze
