// The description of a table's fields.
#pragma once

#include <string>
#include <vector>

namespace ze {

// The enumerators are the letters in a table's header.
enum class FieldType : char {
    kCharacter = 'C',
    kNumeric = 'N',
    kDate = 'D',
    kLogical = 'L',
    kMemo = 'M'
};

struct Field {
    std::string name;  // upper case, at most ten characters
    FieldType type = FieldType::kCharacter;
    int width = 0;  // may be left out for dates, flags and memos, which have only one
    int decimals = 0;

    bool operator==(const Field&) const = default;
};

using Structure = std::vector<Field>;

}  // namespace ze
