/*
 * Sorts keys of one fixed length by moving a 64-bit item for each instead of the key. Add stores
 * the key's bytes and an item with its place of arrival, Sort orders the items, and Entries turns
 * a run of them back into keys and records. Sort comes after the last Add, and Entries after it.
 */
#include "tables/key_sorter.h"

#include <algorithm>

#include "tables/byte_order.h"

namespace ze::tables {
namespace {

uint32_t Arrival(uint64_t item) { return static_cast<uint32_t>(item); }
uint32_t Chunk(uint64_t item) { return static_cast<uint32_t>(item >> 32); }

}  // namespace

KeySorter::KeySorter(size_t keyLength, size_t expectedCount) : keyLength_(keyLength) {
    if (expectedCount > keys_.max_size() / keyLength) throw std::bad_alloc();
    keys_.reserve(expectedCount * keyLength);
    items_.reserve(expectedCount);
}

void KeySorter::Add(uint32_t record, std::string_view key) {
    items_.push_back(items_.size());
    // The size already counts this record. After records 1, 2 and 5, unbroken_ is 2 and records_
    // holds 5, which RecordOf finds at index 2 - 2.
    if (record == items_.size()) {
        unbroken_ = record;
    } else {
        records_.push_back(record);
    }
    keys_ += key;
}

void KeySorter::Sort(bool unique) {
    SortFrom(0, items_);
    if (!unique) return;
    const auto haveSameKey = [this](Item a, Item b) { return KeyOf(a) == KeyOf(b); };
    // Equal keys stand in order of arrival, so the one kept has the lowest record.
    items_.erase(std::unique(items_.begin(), items_.end(), haveSameKey), items_.end());
}

std::vector<Entry> KeySorter::Entries(size_t first, size_t count) const {
    std::vector<Entry> entries(std::min(count, size() - first));
    for (Entry& entry : entries) {
        const Item item = items_[first++];
        entry = {KeyOf(item), RecordOf(item)};
    }
    return entries;
}

std::string_view KeySorter::KeyOf(Item item) const {
    return {keys_.data() + Arrival(item) * keyLength_, keyLength_};
}

uint32_t KeySorter::RecordOf(Item item) const {
    return Arrival(item) < unbroken_ ? Arrival(item) + 1 : records_[Arrival(item) - unbroken_];
}

// Sorts items whose keys agree before `offset`: by the next chunk, and each tie by the one after.
void KeySorter::SortFrom(size_t offset, std::span<Item> items) const {
    // A key of 10 bytes is taken in chunks of 4, 4 and 2.
    const Slot<uint32_t> chunk{offset, std::min(sizeof(uint32_t), keyLength_ - offset), true};
    for (Item& item : items) item = Item{chunk.Get(KeyOf(item))} << 32 | Arrival(item);
    if (!std::is_sorted(items.begin(), items.end())) std::sort(items.begin(), items.end());
    if (offset + chunk.size == keyLength_) return;

    for (auto tie = items.begin(); tie != items.end();) {
        // The end must be found before the recursion, which overwrites the upper halves that mark
        // the tie.
        const auto end =
            std::find_if(tie, items.end(), [&](Item item) { return Chunk(item) != Chunk(*tie); });
        if (end - tie > 1) SortFrom(offset + chunk.size, {tie, end});
        tie = end;
    }
}

}  // namespace ze::tables
