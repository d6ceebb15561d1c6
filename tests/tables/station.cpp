// One process of stations_test.py: `station prepare`, `station work NUMBER` or `station finish`.
#include <cstdio>
#include <random>
#include <thread>

#include "runtime/errors.h"
#include "tables/orders.h"
#include "tables/work_areas.h"
#include "win32/disk.h"

namespace ze {
namespace {

constexpr int kStations = 4;
constexpr int kRounds = 250;

Value OnError(const ErrorRecord& error) {
    if (error.genCode != kErrorAppendLock) {
        std::printf("%s: %s, system error %d\n", error.fileName.c_str(),
                    error.description.value_or("").c_str(), error.osCode);
        throw Abandon{};
    }
    NETERR(true);
    return false;
}

void WaitUntil(const std::function<bool()>& condition) {
    while (!condition()) std::this_thread::yield();
}

void Open() { DBUSEAREA({.cFile = "STOCK", .lShared = true}); }

void BuildOrders(const std::string& bag) {
    for (const char* field : {"NAME", "AMOUNT", "BORN", "ACTIVE"})
        ORDCREATE({.cBag = bag, .cTag = field, .cKey = field});
    ORDCONDSET({.cFor = "ACTIVE"});
    ORDCREATE({.cBag = bag + "2", .cTag = "CHOSEN", .cKey = "NAME"});
}

void Prepare() {
    DBCREATE("STOCK", {{"NAME", FieldType::kCharacter, 40},
                       {"AMOUNT", FieldType::kNumeric, 9, 2},
                       {"BORN", FieldType::kDate},
                       {"ACTIVE", FieldType::kLogical},
                       {"MAKER", FieldType::kNumeric, 1},
                       {"CHANGES", FieldType::kNumeric, 5},
                       {"NOTES", FieldType::kMemo}});
    Open();
    BuildOrders("KEPT");
}

// The memo repeats the other fields, and grows by a line with every change.
void Change(std::mt19937& random) {
    std::string name(1 + random() % 40, ' ');
    for (char& letter : name) letter = static_cast<char>('A' + random() % 6);
    const int cents = static_cast<int>(random() % 200000) - 100000;
    const Date born = Date::FromYmd(1990, 1, 1) + random() % 9000;
    const bool active = random() % 2 == 0;
    FIELDPUT("NAME", name);
    FIELDPUT("AMOUNT", cents / 100.0);
    FIELDPUT("BORN", born);
    FIELDPUT("ACTIVE", active);
    FIELDPUT("CHANGES", FIELDGET("CHANGES").AsInt() + 1);
    FIELDPUT("NOTES", FIELDGET("NOTES").AsText() + name + ' ' + std::to_string(cents) + ' ' +
                          DTOS(born) + (active ? " T\r\n" : " F\r\n"));
    DBUNLOCK();
}

void Work(int station) {
    std::mt19937 random(station);
    Open();
    ORDLISTADD(station % 2 == 0 ? "KEPT" : "KEPT2");
    ORDLISTADD(station % 2 == 0 ? "KEPT2" : "KEPT");
    for (int round = 0; round < kRounds; ++round) {
        WaitUntil([] { return DBAPPEND(), !NETERR(); });
        FIELDPUT("MAKER", station);
        Change(random);

        // Nobody gets far ahead, so they really do work at the same time.
        WaitUntil([&] { return LASTREC() > round * kStations; });

        // Half of the changes compete for the same few records.
        DBGOTO(1 + random() % (round % 2 == 0 ? LASTREC() : std::min(LASTREC(), 3)));
        WaitUntil(RLOCK);
        Change(random);
        DBSKIP(static_cast<int>(random() % 5) - 2);
    }
}

// Prints the kept orders as the engine sees them, and builds the same ones afresh.
void Finish() {
    Open();
    ORDLISTADD("KEPT");
    ORDLISTADD("KEPT2");
    for (int order = 1; !ORDNAME(order).empty(); ++order) {
        ORDSETFOCUS(order);
        std::printf("%s", ORDNAME().c_str());
        for (DBGOTOP(); !DBEOF(); DBSKIP()) std::printf(" %d", RECNO());
        std::printf("\n");
    }
    BuildOrders("FRESH");
}

}  // namespace
}  // namespace ze

int main(int, char** arguments) {
    using namespace ze;
    fileSystem = &Disk();
    errorHandler = OnError;
    const std::string_view task = arguments[1];
    const bool isDone = Recover([&] {
        if (task == "prepare") Prepare();
        if (task == "work") Work(std::stoi(arguments[2]));
        if (task == "finish") Finish();
        DBCLOSEALL();
    });
    return isDone ? 0 : 1;
}
