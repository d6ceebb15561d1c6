// The table engine over files in memory, beside an SQLite database in memory.
// Usage: tables_bench FILE_FOR_THE_BUILD_TIME
#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>

#include "support/memory_file_system.h"
#include "tables/orders.h"
#include "tables/work_areas.h"
#include "workload.h"

namespace ze {
namespace {

constexpr int kSeeks = 100'000;

void Check(bool isRight) {
    if (!isRight) throw std::runtime_error("a wrong answer");
}

class Database {
public:
    // One transaction holds all the inserts, so SQLite commits once and not a million times. Each
    // amount is its record's number, which lets a look-up check the row it finds.
    Database() {
        sqlite3* opened = nullptr;
        Check(sqlite3_open(":memory:", &opened) == SQLITE_OK);
        database_.reset(opened);
        Run("CREATE TABLE sample (key TEXT, amount INTEGER); BEGIN");
        const Statement insert = Prepare("INSERT INTO sample VALUES (?, ?)");
        for (int record = 1; record <= kRecords; ++record) {
            sqlite3_bind_int(insert.get(), 2, record);
            // The temporary key lives until the end of this full expression, and so through the
            // step that reads it.
            Check(Step(insert, KeyOf(record)) == SQLITE_DONE);
            sqlite3_reset(insert.get());
        }
        Run("COMMIT");
    }

    // Each run makes another index, so that dropping one is not timed.
    double TimeIndexBuild() {
        // Seconds runs the action several times and the counter outlives each run, so the names go
        // i1, i2 and on without a clash.
        int count = 0;
        return Seconds(
            [&] { Run("CREATE INDEX i" + std::to_string(++count) + " ON sample (key)"); });
    }

    double TimeLookUps(const std::vector<std::pair<std::string, int>>& sought) {
        const Statement select = Prepare("SELECT amount FROM sample WHERE key = ?");
        return Seconds([&] {
            for (const auto& [key, amount] : sought) {
                Check(Step(select, key) == SQLITE_ROW &&
                      sqlite3_column_int(select.get(), 0) == amount);
                // A statement that has returned a row refuses new bindings until it is reset.
                sqlite3_reset(select.get());
            }
        });
    }

private:
    using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

    void Run(const std::string& sql) {
        Check(sqlite3_exec(database_.get(), sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK);
    }

    Statement Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(database_.get(), sql, -1, &statement, nullptr) == SQLITE_OK);
        return {statement, sqlite3_finalize};
    }

    // SQLITE_STATIC makes SQLite keep a pointer to the key and no copy, so the caller's string has
    // to stay unchanged until the step is done.
    static int Step(const Statement& statement, const std::string& key) {
        sqlite3_bind_text(statement.get(), 1, key.data(), static_cast<int>(key.size()),
                          SQLITE_STATIC);
        return sqlite3_step(statement.get());
    }

    // sqlite3_close refuses while a statement is not finalized, so the statements are locals of
    // the methods and never outlive this.
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database_{nullptr, sqlite3_close};
};

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux counts ru_maxrss in kilobytes.
    return usage.ru_maxrss / 1024.0;
}

void Run(const char* buildTimeFile) {
    MemoryFileSystem disk;
    OpenSampleTable(kRecords);
    const double build = TimeOrderBuild();
    std::ofstream(buildTimeFile) << build;
    // A peak never falls, so it is read before the SQLite database takes memory of its own.
    Report("peak memory in MB, with the files themselves", PeakMegabytes(), 200);

    Database database;
    const double theirBuild = database.TimeIndexBuild();
    std::printf("building the order: %.3f s; CREATE INDEX: %.3f s\n", build, theirBuild);
    Report("building the order, against SQLite", build / theirBuild, 1);

    std::vector<std::pair<std::string, int>> sought;
    // The generator keeps its default seed, so the same keys are sought each time the program
    // runs. A remainder of 0 gives record 1, and 999,999 gives record 1,000,000.
    for (std::minstd_rand random; sought.size() < kSeeks;) {
        const int record = 1 + static_cast<int>(random() % kRecords);
        sought.emplace_back(KeyOf(record), record);
    }
    const double seeks = Seconds([&] {
        for (const auto& [key, amount] : sought)
            Check(DBSEEK(key) && FIELDGET(2).AsInt() == amount);
    });
    const double lookUps = database.TimeLookUps(sought);
    std::printf("100,000 seeks: %.3f s; prepared look-ups: %.3f s\n", seeks, lookUps);
    Report("seeking and reading a field, against SQLite", seeks / lookUps, 1.5);

    // This replaces the large table with a small one, so it has to follow the seeks.
    CompareGridCalls(200'000);
    DBCLOSEALL();
}

}  // namespace
}  // namespace ze

int main(int, char** arguments) {
    ze::Run(arguments[1]);
    return ze::ExitCode();
}
