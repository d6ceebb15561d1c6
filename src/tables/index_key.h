// Keys as an index stores them: byte strings of one length, which sort as their values do.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/value.h"

namespace ze::tables {

inline constexpr size_t kLongestKey = 240;

struct KeyFormat {
    Value::Type type = Value::Type::kText;
    size_t length = 0;

    // The format for values like this one. Its length is 0 when they cannot be keys.
    static KeyFormat Of(const Value& sample);

    // What keys end in when they are short; leaves do not store it.
    char Filler() const { return type == Value::Type::kText ? ' ' : '\0'; }

    // The key for a value of the format's type.
    std::string Encode(const Value& value) const;

    bool operator==(const KeyFormat&) const = default;
};

// Entries sort by key and then by record, so no two of an order are equal.
struct Entry {
    std::string_view key;
    uint32_t record = 0;
    uint32_t child = 0;  // in a branch: the page whose last entry this is

    bool operator<(const Entry& other) const {
        const int order = key.compare(other.key);
        return order != 0 ? order < 0 : record < other.record;
    }
    bool operator==(const Entry&) const = default;
};

// A point in an order: on an entry or, with a key of another length or a record that cannot exist,
// between two.
struct Place {
    std::string key;
    uint32_t record = 0;

    operator Entry() const { return {key, record}; }
};

// The entries between two places, not including those. By default, all.
struct KeyRange {
    Place after;
    std::optional<Place> before;

    // The entries whose key is that value, of the format's type, or begins with that text.
    static KeyRange Matching(const KeyFormat& format, const Value& value);

    void StartAfter(const Place& place);
    void EndBefore(const Place& place);

    Entry Start() const { return after; }
    Entry End() const;
};

enum class Direction { kForward, kBackward };

}  // namespace ze::tables
