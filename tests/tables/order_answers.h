// What an area says of its controlling order, for tests in which another station makes the order
// anew: in the native tests and in the station program beside the Wine ones.
#pragma once

#include <string>
#include <vector>

#include "runtime/numbers.h"
#include "tables/orders.h"

namespace ze {

// A key and a condition with which the other station makes the order.
struct OrderDefinition {
    const char* key;
    const char* condition;
};

// The key and the seeks come first, before anything else has read the bag, and then the count,
// the key numbers of those records, the last one's, and the record of that key number.
inline std::vector<std::string> OrderAnswers(const std::vector<Value>& seeks,
                                             const std::vector<int>& records, int keyNumber) {
    std::vector<std::string> answers{"key " + ORDKEY(), "for " + ORDFOR()};
    for (const Value& key : seeks) {
        const std::string name = key.IsText() ? key.AsText() : STR(key);
        const bool found = DBSEEK(key);
        answers.push_back("seek " + name + ": " + (found ? std::to_string(RECNO()) : "none"));
    }
    answers.push_back("count " + std::to_string(ORDKEYCOUNT()));
    for (const int record : records) {
        DBGOTO(record);
        answers.push_back("number of " + std::to_string(record) + ": " +
                          std::to_string(ORDKEYNO()));
    }
    DBGOBOTTOM();
    answers.push_back("bottom " + std::to_string(ORDKEYNO()));
    ORDKEYGOTO(keyNumber);
    answers.push_back("key number " + std::to_string(keyNumber) + ": " + std::to_string(RECNO()));
    return answers;
}

}  // namespace ze
