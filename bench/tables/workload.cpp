/*
 * Makes the sample table, times work on it and gathers the verdict for the exit code.
 * OpenSampleTable comes first, since the timed calls act on the table that is open; TimeOrderBuild
 * comes next, as the grid's calls count and visit the keys of its order. CompareGridCalls then
 * repeats its timings on a small table, and Report holds the ratios against a limit.
 */
#include "workload.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

#include "runtime/files.h"
#include "runtime/settings.h"
#include "support/memory_file_system.h"
#include "tables/orders.h"
#include "tables/work_areas.h"

namespace ze {
namespace {

constexpr int kRuns = 7;
constexpr int kFewRecords = 1000;

bool anyMissed = false;

struct GridCall {
    const char* name;
    void (*make)(int keyNumber);  // the number is a random one of the table's
};

constexpr GridCall kGridCalls[] = {
    {"skip with key number",
     [](int) {
         DBSKIP();
         // The key number is 0 once a skip has passed the last key. Going back to the top lets the
         // following calls go on moving.
         if (ORDKEYNO() == 0) DBGOTOP();
     }},
    {"key count", [](int) { ORDKEYCOUNT(); }},
    {"go to key", [](int keyNumber) { ORDKEYGOTO(keyNumber); }},
};

// Made in memory, since a million appends to a real file would take minutes.
std::string SampleTable(int records) {
    MemoryFileSystem scratch;
    DBCREATE("SAMPLE", {{"KEY", FieldType::kCharacter, 20}, {"AMOUNT", FieldType::kNumeric, 10}});
    DBUSEAREA({.cFile = "SAMPLE"});
    for (int record = 1; record <= records; ++record) {
        DBAPPEND();
        FIELDPUT(1, KeyOf(record));
        FIELDPUT(2, record);
    }
    DBCLOSEALL();
    // The scratch file system ends with this return, so its bytes are moved out and not copied.
    return std::move(scratch.Bytes("SAMPLE.DBF"));
}

std::vector<double> TimeGridCalls(int calls) {
    std::uniform_int_distribution anyKey{1, ORDKEYCOUNT()};
    std::minstd_rand random;
    std::vector<double> times;
    for (const GridCall& call : kGridCalls) {
        times.push_back(Seconds([&] {
                            for (int i = 0; i < calls; ++i) call.make(anyKey(random));
                        }) /
                        calls);
    }
    return times;
}

}  // namespace

std::string KeyOf(int record) {
    std::string key(20, ' ');
    uint64_t state = record;
    for (char& letter : key) {
        // The shift binds tighter than the exclusive or, and the product wraps at 64 bits. The
        // added 1 keeps a state of 0 from staying 0.
        state = (state ^ state >> 29) * 0x9E37'79B9'7F4A'7C15 + 1;
        letter = static_cast<char>('A' + (state >> 32) % 26);
    }
    return key;
}

void OpenSampleTable(int records) {
    settings.hideDeleted = true;
    DBCLOSEALL();
    // The argument is evaluated first, so the scratch file system is gone before this file is
    // written.
    MEMOWRIT("SAMPLE.DBF", SampleTable(records));
    DBUSEAREA({.cFile = "SAMPLE", .lShared = true});
}

double Seconds(const std::function<void()>& action) {
    // Runs are expected to be far shorter; one of more than an hour would be reported as an hour.
    std::chrono::duration<double> best = std::chrono::hours(1);
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        action();
        // The clock's difference has another duration type, so std::min needs its type spelled
        // out.
        best = std::min<decltype(best)>(best, std::chrono::steady_clock::now() - start);
    }
    return best.count();
}

double TimeOrderBuild() {
    return Seconds([] { ORDCREATE({.cBag = "SAMPLE", .cKey = "KEY"}); });
}

void Report(const std::string& what, double figure, double limit) {
    std::printf("%-64s %6.2f  (at most %g)%s\n", what.c_str(), figure, limit,
                figure > limit ? "  MISSED" : "");
    anyMissed |= figure > limit;
}

int ExitCode() { return anyMissed ? 1 : 0; }

void CompareGridCalls(int calls) {
    const double counting = Seconds([] {
        DBSETFILTER({});
        ORDKEYCOUNT();
    });
    std::printf("counting the keys: %.3f s\n", counting);
    const std::vector<double> large = TimeGridCalls(calls);
    OpenSampleTable(kFewRecords);
    TimeOrderBuild();
    const std::vector<double> small = TimeGridCalls(calls);
    for (size_t i = 0; i < large.size(); ++i) {
        std::printf("%s: %.3f us, and %.3f us on 1,000 records\n", kGridCalls[i].name,
                    large[i] * 1e6, small[i] * 1e6);
        Report(std::string(kGridCalls[i].name) + ", against 1,000 records", large[i] / small[i], 3);
    }
}

}  // namespace ze
