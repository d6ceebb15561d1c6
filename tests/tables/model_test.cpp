// Random operations by two stations, compared with a model that sorts a vector for every question.
#include <random>
#include <set>

#include "tables/engine_fixture.h"

namespace ze {
namespace {

// The defaults are what a freshly appended record holds; Append adds such a row before it fills in
// random content.
struct Row {
    std::string name = std::string(12, ' ');
    int amount = 0;
    Date born;
    bool active = false;
    std::string notes;
    bool deleted = false;
};

// Only one half counts for each order; the other is the same in every key.
using Key = std::pair<std::string, int>;

// A text becomes {text, 0}, while an amount of -3 becomes {"", -3}, a date its day number and a
// flag 0 or 1. Callers rule out nil beforehand.
Key KeyOf(const Value& value) {
    if (value.IsText()) return {value.AsText(), 0};
    return {"", value.IsDate()   ? value.AsDate().julian
                : value.IsFlag() ? value.AsFlag()
                                 : value.AsInt()};
}

// One order as the engine should keep it: pairs of key and record in a set, so equal keys follow
// the record number.
struct ModelOrder {
    std::string bag;
    std::string key;
    Value (*valueOf)(const Row&);
    std::string condition = "";
    bool (*admits)(const Row&) = [](const Row&) { return true; };
    bool unique = false;
    std::set<std::pair<Key, int>> entries;

    void Add(const Row& row, int record) {
        const Key key = KeyOf(valueOf(row));
        // Record numbers start at 1, so searching with 0 finds the first entry of this key, if
        // there is one. A unique order then leaves the newcomer out.
        const auto next = entries.lower_bound({key, 0});
        if (admits(row) && !(unique && next != entries.end() && next->first == key))
            entries.insert({key, record});
    }

    void Change(const Row& from, const Row& to, int record) {
        // An unchanged key keeps its place. In a unique order this also means that a record once
        // left out stays out.
        if (admits(from) == admits(to) && valueOf(from) == valueOf(to)) return;
        // Erases nothing if the record had no entry. If records 1 and 5 share a key in a unique
        // order and 1 moves away, 5 does not take its place until it changes or the order is built
        // again.
        entries.erase({KeyOf(valueOf(from)), record});
        Add(to, record);
    }
};

// Long keys that do not compress make deep trees of few records.
std::string Repeated(const std::string& text, int times) {
    return times == 0 ? "" : text + Repeated(text, times - 1);
}

// Each function must compute what the key or condition text beside it says. Position gives the
// order number, and Reopen adds bag A before bag B, so the orders of A have to come first.
std::vector<ModelOrder> SampleOrders() {
    return {
        {"A", "NAME", [](const Row& row) -> Value { return row.name; }},
        {"A", "REPLICATE(NAME, 8)", [](const Row& row) -> Value { return Repeated(row.name, 8); },
         "ACTIVE", [](const Row& row) { return row.active; }},
        {"A", "AMOUNT", [](const Row& row) -> Value { return row.amount; }},
        {"A", "BORN", [](const Row& row) -> Value { return row.born; }, "!DELETED()",
         [](const Row& row) { return !row.deleted; }},
        {"B", "ACTIVE", [](const Row& row) -> Value { return row.active; }},
        {.bag = "B",
         .key = "LEFT(NAME, 3)",
         .valueOf = [](const Row& row) -> Value { return row.name.substr(0, 3); },
         .unique = true},
        {"B", "REPLICATE(NAME, 20)",
         [](const Row& row) -> Value { return Repeated(row.name, 20); }},
    };
}

class Model : public EngineTest, public testing::WithParamInterface<int> {
protected:
    // What one area sees. The first station shares the table in the runs with an odd seed.
    struct Station {
        // Zero stands for the order of the records; otherwise this is a position in orders,
        // counted from 1.
        int order = 0;
        Value top;
        Value bottom;
        bool isFiltered = false;
    };

    Model() {
        MakePeople({});
        for (int order = 1; order <= std::ssize(orders); ++order) Build(order);
        Reopen(IsShared());
    }

    bool IsShared() const { return GetParam() % 2 == 1; }
    int Below(size_t limit) { return static_cast<int>(random() % limit); }
    // Areas count from 1 and stations from 0. This holds because Reopen closes all areas before it
    // opens the stations.
    Station& Here() { return stations[SELECT() - 1]; }

    void Reopen(bool shared) {
        DBCLOSEALL();
        stations.assign(shared ? 2 : 1, {});
        for (size_t i = 0; i < stations.size(); ++i) {
            DBUSEAREA({.lNew = true,
                       .cFile = "PEOPLE",
                       .cAlias = "S" + std::to_string(i),
                       .lShared = shared});
            ORDLISTADD("A");
            ORDLISTADD("B");
            // Matches the fresh Station, whose order is 0; adding a bag may have put one of its
            // orders in charge.
            ORDSETFOCUS(0);
        }
    }

    void Build(int number) {
        ModelOrder& order = orders[number - 1];
        ORDCONDSET({.cFor = order.condition});
        ORDCREATE({order.bag, "T" + std::to_string(number), order.key, {}, order.unique});
        order.entries.clear();
        // Adding by ascending record number lets the lowest record of each key into a unique
        // order.
        for (int record = 1; record <= std::ssize(rows); ++record)
            order.Add(rows[record - 1], record);
    }

    void Zap() {
        // The zap needs the table for itself, so a second station is closed first and comes back
        // afterwards.
        Reopen(false);
        __DBZAP();
        rows.clear();
        for (ModelOrder& order : orders) order.entries.clear();
        Reopen(IsShared());
    }

    Row RandomRow() {
        std::string name(Below(13), ' ');
        // A small alphabet makes equal keys and common beginnings frequent. The bytes 0x01, 0xE8
        // and 0xFF lie on both sides of the space that pads a name, and test that bytes compare as
        // unsigned.
        for (char& letter : name) letter = std::string_view("AAB C\x01\xE8\xFF")[Below(8)];
        return {PADR(name, 12),
                Below(2001) - 1000,
                Below(9) == 0 ? Date{} : Date::FromYmd(2000, 1, 1) + Below(300),
                Below(100) < percentActive,
                std::string(Below(3) * Below(100), static_cast<char>('a' + Below(26))),
                Below(5) == 0};
    }

    void Append() {
        DBAPPEND();
        rows.emplace_back();
        ASSERT_EQ(RECNO(), std::ssize(rows));
        // The blank row enters the orders first, as the engine's blank record does, and Change
        // then moves it.
        for (ModelOrder& order : orders) order.Add(rows.back(), RECNO());
        Change(RECNO());
    }

    void Change(int record) {
        const Row row = RandomRow();
        DBGOTO(record);
        ASSERT_TRUE(RLOCK());
        // Read under the lock and before writing, so a change that the other station made and this
        // one cannot see shows up here.
        ASSERT_EQ(FIELDGET("NAME").AsText(), rows[record - 1].name);
        ASSERT_EQ(FIELDGET("NOTES").AsText(), rows[record - 1].notes);
        int field = 0;
        for (const Value& value :
             std::vector<Value>{row.name, row.amount, row.born, row.active, row.notes})
            FIELDPUT(++field, value);
        row.deleted ? DBDELETE() : DBRECALL();
        DBUNLOCK();
        // Needs the old row and the new one, so the model's row is replaced only afterwards.
        for (ModelOrder& order : orders) order.Change(rows[record - 1], row, record);
        rows[record - 1] = row;
    }

    // Often the key of a record, and for a text often just its beginning.
    Value RandomKey(const ModelOrder& order) {
        const Value key =
            order.valueOf(rows.empty() || Below(4) == 0 ? RandomRow() : rows[Below(rows.size())]);
        // Cuts a text to 0 to 3 characters; the empty one matches every key.
        return key.IsText() && Below(2) == 0 ? key.AsText().substr(0, Below(4)) : key;
    }

    void ChooseView() {
        Station& station = Here();
        // Also sets both scopes back to nil, which ORDSCOPE receives below unless a new key is
        // drawn. The two are drawn independently, so the top may lie after the bottom and the view
        // be empty.
        station = {.order = Below(orders.size() + 1), .isFiltered = Below(4) == 0};
        if (station.order > 0 && Below(3) == 0) station.top = RandomKey(orders[station.order - 1]);
        if (station.order > 0 && Below(3) == 0)
            station.bottom = RandomKey(orders[station.order - 1]);
        ORDSETFOCUS(station.order);
        ORDSCOPE(Scope::kTop, station.top);
        ORDSCOPE(Scope::kBottom, station.bottom);
        // Must hide the same rows as the remainder test in Expected.
        DBSETFILTER(station.isFiltered ? [] { return FIELDGET("AMOUNT").AsInt() % 3 != 0; }
                                       : RecordTest{});
    }

    static std::strong_ordering Compare(const Key& key, const Value& value) {
        const Key other = KeyOf(value);
        // Cuts the key to the length of the value, so "AAB" equals "AA" but comes before "AB". For
        // other types both texts are empty and the numbers decide.
        return Key{key.first.substr(0, other.first.size()), key.second} <=> other;
    }

    // The visible records; with `sought`, only those that match it.
    std::vector<int> Expected(const Value& sought = {}) {
        const Station& station = Here();
        std::vector<int> records;
        if (station.order == 0) {
            for (int record = 1; record <= std::ssize(rows); ++record) records.push_back(record);
        } else {
            for (const auto& [key, record] : orders[station.order - 1].entries) {
                if ((station.top.IsNil() || Compare(key, station.top) >= 0) &&
                    (station.bottom.IsNil() || Compare(key, station.bottom) <= 0) &&
                    (sought.IsNil() || Compare(key, sought) == 0))
                    records.push_back(record);
            }
        }
        std::erase_if(records, [&](int record) {
            const Row& row = rows[record - 1];
            return (settings.hideDeleted && row.deleted) ||
                   (station.isFiltered && row.amount % 3 == 0);
        });
        return records;
    }

    void CheckMoves() {
        const std::vector<int> records = Expected();
        const int count = static_cast<int>(records.size());
        const int end = static_cast<int>(rows.size()) + 1;
        ASSERT_EQ(ORDKEYCOUNT(), count);
        // Positions run from 0, and count itself means past the last record.
        int index = Below(count + 1);
        ORDKEYGOTO(index + 1);
        for (int move = 0; move < 4; ++move) {
            const int distance = Below(41) - 20;
            DBSKIP(distance);
            // With 5 records, a move of -3 from index 2 reaches -1: the engine reports the
            // beginning and stays on the first record. A move of -2 reaches index 0 and reports
            // nothing.
            if (distance != 0 && count > 0) ASSERT_EQ(DBBOF(), index + distance < 0);
            index = std::clamp(index + distance, 0, count);
            ASSERT_EQ(RECNO(), index < count ? records[index] : end);
            ASSERT_EQ(ORDKEYNO(), index < count ? index + 1 : 0);
        }
        if (Here().order == 0) return;
        const Value key = RandomKey(orders[Here().order - 1]);
        const std::vector<int> matches = Expected(key);
        ASSERT_EQ(DBSEEK(key), !matches.empty());
        // A seek must land on the first match that scopes and filter let through, or on the record
        // after the last.
        ASSERT_EQ(RECNO(), matches.empty() ? end : matches[0]);
    }

    void CheckBothWalks() {
        const std::vector<int> records = Expected();
        ASSERT_EQ(Visible(), records);
        std::vector<int> backwards;
        // Skipping back from the first record only raises DBBOF, so that record is not listed
        // twice.
        for (DBGOBOTTOM(); !DBBOF(); DBSKIP(-1)) backwards.push_back(RECNO());
        ASSERT_THAT(backwards, testing::ElementsAreArray(records.rbegin(), records.rend()));
    }

    std::mt19937 random{static_cast<unsigned>(GetParam())};
    int percentActive = 0;
    std::vector<Row> rows;
    std::vector<ModelOrder> orders = SampleOrders();
    std::vector<Station> stations;
};

TEST_P(Model, AgreesWithTheEngine) {
    constexpr int kSteps = 4000;
    for (int step = 1; step <= kSteps && !HasFailure(); ++step) {
        SCOPED_TRACE(step);
        DBSELECTAREA(1 + Below(stations.size()));

        // The conditional order fills up, and then drains until it is empty.
        percentActive = step % 1000 < 400 ? 90 : 0;
        if (step % 1000 == 900) {
            // At step 900 of each thousand percentActive is 0, so changing every record leaves
            // none active.
            for (int record = 1; record <= std::ssize(rows); ++record) Change(record);
        }
        if (step == kSteps / 4) Zap();

        const int choice = Below(100);
        // An empty table must grow first, since Below cannot draw from a limit of 0.
        if (choice < 20 || rows.empty()) {
            Append();
        } else if (choice < 50) {
            Change(1 + Below(rows.size()));
        } else if (choice < 88) {
            CheckMoves();
        } else if (choice < 96) {
            ChooseView();
        } else if (choice < 97) {
            // The engine and Expected read the same setting, so it changes for both stations at
            // once.
            settings.hideDeleted = !settings.hideDeleted;
        } else if (choice < 99) {
            CheckBothWalks();
        } else {
            Build(1 + Below(orders.size()));
            Reopen(IsShared());
        }
    }
}

// Seeds 1 to 4: 1 and 3 run two stations on a shared table, 2 and 4 a single exclusive one.
INSTANTIATE_TEST_SUITE_P(Seeds, Model, testing::Range(1, 5));

}  // namespace
}  // namespace ze
