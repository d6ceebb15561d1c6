// The other station of the grid's benchmark: `grid_station KIND PERIOD EVENT TABLE...`. It opens
// each table of the current folder shared, with its orders, writes READY and its process id as a
// file, and then every PERIOD milliseconds, or as fast as it can where that is 0, changes one
// record of each table, chosen at random. KIND "rename" gives it a new NAME; "rekey" a new CODE,
// which is its key; "append" adds one; "delete" deletes one that is not deleted and recalls one
// that is, by turns, so that about as many stay deleted as the benchmark made: every fiftieth.
// Around each change but a rename it steps the change count named EVENT-changes. It ends once the
// event EVENT is set.
#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "win32/windows.h"

#include "change_count.h"
#include "runtime/errors.h"
#include "runtime/text.h"
#include "support/station_errors.h"
#include "tables/orders.h"
#include "tables/records.h"
#include "tables/work_areas.h"
#include "win32/disk.h"

namespace ze {
namespace {

using Random = std::mt19937;

int AnyRecord(Random& random) { return 1 + static_cast<int>(random() % LASTREC()); }

std::string AnyCode(Random& random) { return PADL(std::to_string(random() % LASTREC()), 10, '0'); }

// A record that the grid's own process holds is left for the next time.
void Rename(Random& random) {
    DBGOTO(AnyRecord(random));
    if (!RLOCK()) return;
    FIELDPUT("NAME", "Renamed " + std::to_string(random() % 1'000'000));
    DBUNLOCK();
}

void Rekey(Random& random, ChangeCount& changes) {
    DBGOTO(AnyRecord(random));
    if (!RLOCK()) return;
    changes.Step();
    FIELDPUT("CODE", AnyCode(random));
    DBUNLOCK();
    changes.Step();
}

void Append(Random& random, ChangeCount& changes) {
    changes.Step();
    DBAPPEND();
    FIELDPUT("CODE", AnyCode(random));
    FIELDPUT("NAME", "Appended");
    DBUNLOCK();
    changes.Step();
}

class Deleter {
public:
    Deleter(std::string alias, ChangeCount& changes) : alias_(std::move(alias)), changes_(changes) {
        const AreaScope inTable(alias_);
        for (int record = 50; record <= LASTREC(); record += 50) deleted_.push_back(record);
    }

    void Change(Random& random) {
        const AreaScope inTable(alias_);
        isDeleting_ = !isDeleting_;
        const size_t chosen = random() % deleted_.size();
        DBGOTO(isDeleting_ ? AnyRecord(random) : deleted_[chosen]);
        if (DELETED() == isDeleting_ || !RLOCK()) return;
        changes_.Step();
        isDeleting_ ? DBDELETE() : DBRECALL();
        DBUNLOCK();
        changes_.Step();
        if (isDeleting_) {
            deleted_.push_back(RECNO());
        } else {
            deleted_[chosen] = deleted_.back();
            deleted_.pop_back();
        }
    }

private:
    std::string alias_;
    ChangeCount& changes_;
    std::vector<int> deleted_;
    bool isDeleting_ = false;
};

void Serve(const std::string& kind, int period, const std::string& event,
           const std::vector<std::string>& tables) {
    const HANDLE stop = CreateEventA(nullptr, true, false, event.c_str());
    ChangeCount changes(event + "-changes");
    std::vector<Deleter> deleters;
    for (const std::string& table : tables) {
        DBUSEAREA({.lNew = true, .cFile = table, .lShared = true});
        ORDLISTADD(table);
        if (kind == "delete") deleters.emplace_back(table, changes);
    }
    std::ofstream("READY" + std::to_string(GetCurrentProcessId())).flush();

    Random random(period);
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    for (;;) {
        next += std::chrono::milliseconds(period);
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now());
        if (WaitForSingleObject(stop, static_cast<DWORD>(std::max<int64_t>(0, wait.count()))) !=
            WAIT_TIMEOUT)
            return;
        for (Deleter& deleter : deleters) deleter.Change(random);
        if (!deleters.empty()) continue;
        for (const std::string& table : tables) {
            const AreaScope inTable(table);
            if (kind == "rekey") {
                Rekey(random, changes);
            } else if (kind == "append") {
                Append(random, changes);
            } else {
                Rename(random);
            }
        }
    }
}

}  // namespace
}  // namespace ze

int main(int count, char** arguments) {
    using namespace ze;
    fileSystem = &Disk();
    errorHandler = ReportAndAbandon;
    const std::vector<std::string> tables(arguments + 4, arguments + count);
    return Recover([&] { Serve(arguments[1], std::stoi(arguments[2]), arguments[3], tables); }) ? 0
                                                                                                : 1;
}
