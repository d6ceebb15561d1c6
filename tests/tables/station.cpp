// One process of stations_test.py: `station prepare`, `station work NUMBER` or `station finish`;
// or of rebuilds_test.py: `station codes`, then `station race`, which starts `station rebuild`.
#include <cstdio>
#include <random>
#include <thread>

#include "runtime/errors.h"
#include "runtime/text.h"
#include "tables/order_answers.h"
#include "tables/orders.h"
#include "tables/work_areas.h"
#include "win32/disk.h"
#include "win32/handle.h"
#include "win32/windows.h"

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

// The table CODES, whose tag KEY another station makes anew while this one counts and seeks.
constexpr int kCodes = 3000;
constexpr int kRaces = 200;
constexpr std::string_view kRaceEvents = "table-rebuilds";

std::string CodeOf(int record) {
    return "C" + PADL(std::to_string(record * 7919 % 100000), 7, '0');
}

void MakeCodes() {
    DBCREATE("CODES", {{"CODE", FieldType::kCharacter, 8}, {"AMOUNT", FieldType::kNumeric, 5}});
    DBUSEAREA({.cFile = "CODES"});
    for (int record = 1; record <= kCodes; ++record) {
        DBAPPEND();
        FIELDPUT("CODE", CodeOf(record));
        FIELDPUT("AMOUNT", record * 37 % kCodes);
    }
    ORDCREATE({.cBag = "CODES", .cTag = "KEY", .cKey = "CODE"});
}

void OpenCodes(const std::string& alias = "") {
    DBUSEAREA({.lNew = true, .cFile = "CODES", .cAlias = alias, .lShared = true});
    ORDLISTADD("CODES");
}

struct Events {
    UniqueHandle go{
        CreateEventA(nullptr, false, false, (std::string(kRaceEvents) + "-go").c_str())};
    UniqueHandle done{
        CreateEventA(nullptr, false, false, (std::string(kRaceEvents) + "-done").c_str())};
};

// Each time it is told to, makes the tag anew with the next key and condition, and then says so.
void Rebuild() {
    const OrderDefinition definitions[] = {
        {"-AMOUNT", ""}, {"CODE", "AMOUNT > 1000"}, {"AMOUNT", "AMOUNT < 2500"}, {"CODE", ""}};
    const Events events;
    OpenCodes();
    for (int round = 0;; ++round) {
        SetEvent(events.done.get());
        WaitForSingleObject(events.go.get(), INFINITE);
        const auto& [key, condition] = definitions[round % std::size(definitions)];
        ORDCONDSET({.cFor = condition});
        ORDCREATE({.cBag = "CODES", .cTag = "KEY", .cKey = key});
    }
}

std::vector<std::string> Answers() {
    const int amount = 1234 * 37 % kCodes;
    return OrderAnswers({Value(CodeOf(1234)), Value(amount), Value(-amount)},
                        {1, 826, 1867, kCodes}, 1867);
}

std::vector<std::string> FreshAnswers() {
    const AreaScope back;
    OpenCodes("FRESH");
    const std::vector<std::string> answers = Answers();
    DBCLOSEAREA();
    return answers;
}

// Prints what differs from a fresh open, and answers whether anything did.
bool Differs(const std::string& when) {
    const std::vector<std::string> fresh = FreshAnswers();
    const std::vector<std::string> here = Answers();
    for (size_t i = 0; i < here.size(); ++i) {
        if (here[i] != fresh[i])
            std::printf("%s: %s, where a fresh open says %s\n", when.c_str(), here[i].c_str(),
                        fresh[i].c_str());
    }
    return here != fresh;
}

// Starts the other station, and while it makes the tag anew counts over and over, in every moment
// of the rebuild. What needs the bag's lock would wait for the rebuild's end, and so races only
// where nothing has to wait. Once it has done, and once it has ended, this station's answers are
// checked against those of a fresh open.
int Race() {
    const Events events;
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string command = '"' + std::string(program) + "\" rebuild";
    STARTUPINFOA startup{.cb = sizeof startup};
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(program, command.data(), nullptr, nullptr, false, 0, nullptr, nullptr,
                        &startup, &started))
        return 2;
    CloseHandle(started.hThread);
    const UniqueHandle other{started.hProcess};
    const HANDLE doneOrEnded[] = {events.done.get(), other.get()};
    const auto hasDone = [&](DWORD wait) {
        const DWORD which = WaitForMultipleObjects(2, doneOrEnded, false, wait);
        if (which == WAIT_OBJECT_0 + 1) throw Abandon{};  // the other station has failed
        return which == WAIT_OBJECT_0;
    };

    OpenCodes();
    hasDone(INFINITE);
    int wrong = 0;
    for (int race = 1; race <= kRaces; ++race) {
        SetEvent(events.go.get());
        for (int ask = 0; !hasDone(0); ++ask) {
            switch (ask % 3) {
                case 0: ORDKEYNO(); break;
                case 1: ORDKEYCOUNT(); break;
                default: ORDKEYGOTO(1867);
            }
        }
        wrong += Differs("after rebuild " + std::to_string(race));
    }
    TerminateProcess(other.get(), 0);
    WaitForSingleObject(other.get(), INFINITE);
    wrong += Differs("after the other station ended");
    std::printf("%d of %d checks wrong\n", wrong, kRaces + 1);
    return wrong == 0 ? 0 : 1;
}

}  // namespace
}  // namespace ze

int main(int, char** arguments) {
    using namespace ze;
    fileSystem = &Disk();
    errorHandler = OnError;
    const std::string_view task = arguments[1];
    int code = 0;
    const bool isDone = Recover([&] {
        if (task == "prepare") Prepare();
        if (task == "work") Work(std::stoi(arguments[2]));
        if (task == "finish") Finish();
        if (task == "codes") MakeCodes();
        if (task == "rebuild") Rebuild();
        if (task == "race") code = Race();
        DBCLOSEALL();
    });
    return isDone ? code : 1;
}
