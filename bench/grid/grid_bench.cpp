// What a move of the grid costs on a small indexed table and on a large one. The time is taken
// inside the window, around each message that moves it.
#include "win32/windows.h"

#include <commctrl.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "browse/grid.h"
#include "runtime/settings.h"
#include "runtime/text.h"
#include "support/memory_file_system.h"
#include "support/window_fixture.h"
#include "tables/orders.h"
#include "tables/work_areas.h"

namespace ze {
namespace {

constexpr int kSmall = 1'000;
constexpr int kLarge = 1'000'000;
constexpr double kAllowedRatio = 2;
constexpr int kRounds = 20;

using Samples = std::vector<double>;  // milliseconds

struct Subject {
    TWBrowse* grid = nullptr;
    Samples lineMoves, pageMoves, thumbDrags;
};

double Median(Samples samples) {
    std::ranges::sort(samples);
    return samples.at(samples.size() / 2);
}

LRESULT CALLBACK Timed(HWND hWnd, UINT nMsg, WPARAM nWParam, LPARAM nLParam, UINT_PTR,
                       DWORD_PTR data) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const LRESULT result = DefSubclassProc(hWnd, nMsg, nWParam, nLParam);
    const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    auto& subject = *reinterpret_cast<Subject*>(data);
    if (nMsg == WM_KEYDOWN) {
        (nWParam == VK_DOWN ? subject.lineMoves : subject.pageMoves).push_back(elapsed);
    } else if (nMsg == WM_VSCROLL && LOWORD(nWParam) == SB_THUMBTRACK) {
        subject.thumbDrags.push_back(elapsed);
    }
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

void Open(Subject& subject, TWindow& window, int records, int left) {
    const std::string name = "T" + std::to_string(records);
    MakeTable(name, records);
    DBUSEAREA({.lNew = true, .cFile = name, .lShared = true});
    ORDLISTADD(name);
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
// round starts somewhere else in the tables, and far enough from their ends.
void Exercise(const std::array<TWBrowse*, 2>& grids, int round) {
    for (const double place : {0.9 - 0.01 * round, 0.1 + 0.025 * round}) {
        for (const TWBrowse* grid : grids) user::DragThumb(grid->hWnd, SB_VERT, place);
    }
    for (const auto& [key, times] : {std::pair(VK_DOWN, 40), std::pair(VK_NEXT, 8)}) {
        for (int i = 0; i < times; ++i) {
            for (const TWBrowse* grid : grids) grid->SendMsg(WM_KEYDOWN, key);
        }
    }
}

using GridBench = WindowTest;

TEST_F(GridBench, MovesCostNoMoreOnALargeTable) {
    const ScopedValue hideDeleted(settings.hideDeleted, true);
    const auto running = LoopScope();
    Subject small, large;
    const auto window = TWindow::New({.aRect = RECT{20, 20, 680, 500}, .cCaption = "Bench"});
    Open(small, *window, kSmall, 0);
    Open(large, *window, kLarge, 320);
    window->Activate();
    user::AwaitWindow("Bench");

    std::array grids{small.grid, large.grid};
    for (int round = 0; round < kRounds; ++round) {
        Exercise(grids, round);
        std::swap(grids[0], grids[1]);
    }
    window->End();
    DBCLOSEALL();

    const std::pair<const char*, Samples Subject::*> moves[] = {
        {"line move", &Subject::lineMoves},
        {"page move", &Subject::pageMoves},
        {"thumb drag", &Subject::thumbDrags}};
    for (const auto& [name, samples] : moves) {
        const double onSmall = Median(small.*samples);
        const double onLarge = Median(large.*samples);
        std::printf("%-10s %6.2f ms on %d records, %6.2f ms on %d: %.2f times\n", name, onSmall,
                    kSmall, onLarge, kLarge, onLarge / onSmall);
        EXPECT_LE(onLarge, kAllowedRatio * onSmall) << name;
    }
}

}  // namespace
}  // namespace ze
