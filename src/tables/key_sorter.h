// Gathers the keys of an order that is being built, and sorts them.
#pragma once

#include <span>
#include <vector>

#include "tables/index_key.h"

namespace ze::tables {

class KeySorter {
public:
    KeySorter(const KeyFormat& format, size_t expectedCount);

    // Records must come in ascending order.
    void Add(uint32_t record, const Value& key);

    // The entries point into the sorter. `unique` keeps only the first record of each key.
    std::vector<Entry> Sort(bool unique);

private:
    // The keys stay where they are. What moves is eight bytes of each, read as a number.
    struct Item {
        uint64_t chunk;
        uint32_t index;
        uint32_t record;
    };

    std::string_view KeyOf(const Item& item) const;
    void SortFrom(size_t offset, std::span<Item> items) const;

    KeyFormat format_;
    std::string keys_;
    std::vector<Item> items_;
};

}  // namespace ze::tables
