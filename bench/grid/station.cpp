// The other station of the grid's benchmark: `grid_station PERIOD EVENT TABLE...`. It opens each
// table of the current folder shared, with its orders, writes READY and its process id as a file,
// and then every PERIOD milliseconds gives one record of each table, chosen at random, a new NAME.
// It ends once the event EVENT is set.
#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "win32/windows.h"

#include "runtime/errors.h"
#include "support/station_errors.h"
#include "tables/orders.h"
#include "tables/work_areas.h"
#include "win32/disk.h"

namespace ze {
namespace {

void Rename(std::mt19937& random, const std::string& alias) {
    const AreaScope inTable(alias);
    DBGOTO(1 + static_cast<int>(random() % LASTREC()));
    // A record that the grid's own process holds is left for the next time.
    if (!RLOCK()) return;
    FIELDPUT("NAME", "Renamed " + std::to_string(random() % 1'000'000));
    DBUNLOCK();
}

void Serve(int period, const std::string& event, const std::vector<std::string>& tables) {
    const HANDLE stop = CreateEventA(nullptr, true, false, event.c_str());
    for (const std::string& table : tables) {
        DBUSEAREA({.lNew = true, .cFile = table, .lShared = true});
        ORDLISTADD(table);
    }
    std::ofstream("READY" + std::to_string(GetCurrentProcessId())).flush();

    std::mt19937 random(period);
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    for (;;) {
        next += std::chrono::milliseconds(period);
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now());
        if (WaitForSingleObject(stop, static_cast<DWORD>(std::max<int64_t>(0, wait.count()))) !=
            WAIT_TIMEOUT)
            return;
        for (const std::string& table : tables) Rename(random, table);
    }
}

}  // namespace
}  // namespace ze

int main(int count, char** arguments) {
    using namespace ze;
    fileSystem = &Disk();
    errorHandler = ReportAndAbandon;
    const std::vector<std::string> tables(arguments + 3, arguments + count);
    return Recover([&] { Serve(std::stoi(arguments[1]), arguments[2], tables); }) ? 0 : 1;
}
