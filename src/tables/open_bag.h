// A bag that is open beside its table, with its orders. It builds them, keeps them in step with the
// records, and rebuilds them when it finds that a change was interrupted.
#pragma once

#include <deque>

#include "tables/order.h"

namespace ze::tables {

// Where a build takes its records and keys from, when not from the table and the definition.
struct BuildSource {
    std::optional<std::vector<uint32_t>> records;
    RecordTest admits;
    std::function<Value()> key;
};

class OpenBag : Pinned {
public:
    OpenBag(DataFile file, TableFile& table, CurrentRecord& record)
        : bag_(std::move(file)), table_(table), record_(record) {}

    DataFile& file() { return bag_.file(); }
    IndexPages& pages() { return bag_.pages(); }

    // Orders are added, also by other processes, and redefined, but they never move or go.
    std::deque<Order>& orders() { return orders_; }

    // Takes the bag's lock and brings everything up to date.
    RangeLock Enter();

    // The same, where the file shows a change since the last time, and without keeping the lock.
    void TakeInChanges();

    // These need the lock. Changes are the caller's to save and finish.
    IndexTree Tree(const Order& order);
    void Update(const RecordImage* before, const RecordImage& after);
    void Clear() { bag_.Clear(); }

    // Takes the lock itself. An empty file becomes a bag.
    Order& Build(Order order, BuildSource source);

private:
    void TakeInTags();
    Order OrderOf(const TagDefinition& definition);
    Order& Keep(Order order);
    void Rebuild();
    KeySorter SortedKeys(const Order& order, BuildSource source);

    BagFile bag_;
    TableFile& table_;
    CurrentRecord& record_;
    std::deque<Order> orders_;
};

}  // namespace ze::tables
