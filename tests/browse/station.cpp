// The other station of the grid's tests: `browse_station SEED EVENT`. It opens the table ROWS of
// the current folder shared, with its orders, and each time the event EVENT-go is set it makes
// one change there and sets EVENT-done. The first EVENT-done says that the table is open.
//
// The change is the one that the file CHANGE names, which it then erases, or else one at random:
//
//     delete ROW         deletes the record with that ROW
//     recall ROW         recalls it
//     key ROW KEY        gives it that key
//     append ROW KEY     adds one
//     from N             deletes the visible rows of the group M from the nth on
//     touch ROW          gives that record another ROW, writes it, and then gives it its own back
//
// The records keep their ROW numbers; new random ones take numbers above 10000. Keys of the group
// M are the visible ones, A and Z lie outside the grid's scope.
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "win32/windows.h"

#include "runtime/errors.h"
#include "runtime/files.h"
#include "runtime/settings.h"
#include "runtime/text.h"
#include "support/station_errors.h"
#include "tables/orders.h"
#include "tables/work_areas.h"
#include "win32/disk.h"

namespace ze {
namespace {

class Station {
public:
    explicit Station(unsigned seed) : random_(seed) {
        DBUSEAREA({.cFile = "ROWS", .lShared = true});
        ORDLISTADD("ROWS");
    }

    void Change() {
        std::ifstream named("CHANGE");
        std::string order;
        if (named >> order) {
            Follow(order, named);
            named.close();
            FERASE("CHANGE");
        } else {
            ChangeAtRandom();
        }
        DBCOMMIT();
        DBUNLOCK();
    }

private:
    void Follow(const std::string& order, std::istream& words) {
        int number = 0;
        std::string key;
        words >> number;
        std::getline(words >> std::ws, key);
        if (order == "from") return DeleteFrom(number);
        if (order == "touch") return Touch(number);
        if (order == "recall") return Recall(number);
        if (order == "append") {
            DBAPPEND();
            FIELDPUT("ROW", number);
        } else {
            DBLOCATE([number] { return FIELDGET("ROW").AsInt() == number; });
            RLOCK();
        }
        order == "delete" ? DBDELETE() : FIELDPUT("KEY", key);
    }

    void Recall(int row) {
        const ScopedValue showDeleted(settings.hideDeleted, false);
        DBLOCATE([row] { return FIELDGET("ROW").AsInt() == row; });
        RLOCK();
        DBRECALL();
    }

    // Two changes of a field that no key reads.
    void Touch(int row) {
        DBLOCATE([row] { return FIELDGET("ROW").AsInt() == row; });
        RLOCK();
        FIELDPUT("ROW", row + 100000);
        DBCOMMIT();
        FIELDPUT("ROW", row);
    }

    void ChangeAtRandom() {
        const int kind = Below(20);
        if (kind < 5) {
            for (int i = Below(3); i >= 0; --i) Append();
        } else if (kind < 10) {
            for (int i = Below(3); i >= 0; --i) Edit(DBDELETE);
        } else if (kind < 13) {
            for (int i = Below(3); i >= 0; --i) Edit(DBRECALL);
        } else if (kind < 18) {
            for (int i = Below(2); i >= 0; --i) Edit([this] { FIELDPUT("KEY", Key()); });
        } else if (kind < 19) {
            DeleteFrom(Below(40) + 1);
        } else {
            DeleteFrom(1);  // as a zap would look to the grid, which holds the table open
        }
    }

    int Below(int limit) { return static_cast<int>(random_() % limit); }

    // Mostly in the visible group, at any place among the others.
    std::string Key() {
        const char group = Below(8) == 0 ? "AZ"[Below(2)] : 'M';
        return group + PADL(std::to_string(Below(LASTREC() + 2)), 7);
    }

    void Append() {
        DBAPPEND();
        FIELDPUT("KEY", Key());
        FIELDPUT("ROW", ++lastRow_);
        DBUNLOCK();
    }

    // On a record at random, under its lock; a record locked elsewhere is left alone.
    void Edit(const std::function<void()>& change) {
        if (LASTREC() == 0) return;
        DBGOTO(1 + Below(LASTREC()));
        if (!RLOCK()) return;
        change();
        DBUNLOCK();
    }

    // Deletes the visible records of the group M from the nth on.
    void DeleteFrom(int first) {
        ORDSCOPE(Scope::kTop, "M");
        ORDSCOPE(Scope::kBottom, "M");
        DBGOTOP();
        DBSKIP(first - 1);
        for (; !DBEOF(); DBSKIP()) {
            if (DELETED() || !RLOCK()) continue;
            DBDELETE();
            DBUNLOCK();
        }
        ORDSCOPE(Scope::kTop, Value());
        ORDSCOPE(Scope::kBottom, Value());
    }

    std::mt19937 random_;
    int lastRow_ = 10000;
};

void Serve(unsigned seed, const std::string& event) {
    const HANDLE go = CreateEventA(nullptr, false, false, (event + "-go").c_str());
    const HANDLE done = CreateEventA(nullptr, false, false, (event + "-done").c_str());
    Station station(seed);
    SetEvent(done);
    for (;;) {
        WaitForSingleObject(go, INFINITE);
        station.Change();
        SetEvent(done);
    }
}

}  // namespace
}  // namespace ze

int main(int, char** arguments) {
    using namespace ze;
    settings.hideDeleted = true;  // as the grid's tests have it
    fileSystem = &Disk();
    errorHandler = ReportAndAbandon;
    return Recover([&] { Serve(std::stoul(arguments[1]), arguments[2]); }) ? 0 : 1;
}
