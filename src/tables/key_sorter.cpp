#include "tables/key_sorter.h"

#include <algorithm>

#include "tables/byte_order.h"

namespace ze::tables {

KeySorter::KeySorter(const KeyFormat& format, size_t expectedCount) : format_(format) {
    if (expectedCount > keys_.max_size() / format.length) throw std::bad_alloc();
    keys_.reserve(expectedCount * format.length);
    items_.reserve(expectedCount);
}

void KeySorter::Add(uint32_t record, const Value& key) {
    format_.Append(keys_, key);
    items_.push_back({0, static_cast<uint32_t>(items_.size()), record});
}

std::vector<Entry> KeySorter::Sort(bool unique) {
    SortFrom(0, items_);
    std::vector<Entry> entries;
    entries.reserve(items_.size());
    for (const Item& item : items_) {
        if (!unique || entries.empty() || entries.back().key != KeyOf(item))
            entries.push_back({KeyOf(item), item.record});
    }
    return entries;
}

std::string_view KeySorter::KeyOf(const Item& item) const {
    return {keys_.data() + item.index * format_.length, format_.length};
}

// Sorts items whose keys agree before `offset`: by the next chunk, and each tie by the one after.
void KeySorter::SortFrom(size_t offset, std::span<Item> items) const {
    const Slot<uint64_t> chunk{offset, std::min(sizeof(uint64_t), format_.length - offset), true};
    for (Item& item : items) item.chunk = chunk.Get(KeyOf(item));
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.chunk != b.chunk ? a.chunk < b.chunk : a.record < b.record;
    });
    if (offset + chunk.size == format_.length) return;

    for (auto tie = items.begin(); tie != items.end();) {
        const auto end = std::find_if(tie, items.end(),
                                      [&](const Item& item) { return item.chunk != tie->chunk; });
        if (end - tie > 1) SortFrom(offset + chunk.size, {tie, end});
        tie = end;
    }
}

}  // namespace ze::tables
