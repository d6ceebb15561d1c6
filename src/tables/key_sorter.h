// Gathers the keys of an order that is being built, and sorts them. It takes eight to twelve bytes
// a record besides the key.
#pragma once

#include <span>
#include <vector>

#include "tables/index_key.h"

namespace ze::tables {

class KeySorter {
public:
    KeySorter(size_t keyLength, size_t expectedCount);

    // Records must come in ascending order.
    void Add(uint32_t record, std::string_view key);

    // `unique` keeps only the first record of each key.
    void Sort(bool unique);

    size_t size() const { return items_.size(); }

    // Up to `count` of the sorted entries. They point into the sorter.
    std::vector<Entry> Entries(size_t first, size_t count) const;

private:
    // The keys stay where they are. What moves is one number for each: four of the key's bytes in
    // the upper half, and in the lower its place in the order of arrival.
    using Item = uint64_t;

    std::string_view KeyOf(Item item) const;
    uint32_t RecordOf(Item item) const;
    void SortFrom(size_t offset, std::span<Item> items) const;

    size_t keyLength_;
    std::string keys_;
    uint32_t unbroken_ = 0;          // the first keys are those of the records 1 to this
    std::vector<uint32_t> records_;  // of the keys after those
    std::vector<Item> items_;
};

}  // namespace ze::tables
