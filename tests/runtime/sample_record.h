// A table of one record, for expressions to read.
#pragma once

#include <algorithm>

#include "runtime/expression.h"

namespace ze {

// Keeps its fields in a list and answers the rest with constants, so an expression's result
// depends on nothing outside the test.
class SampleRecord : public RecordSource {
public:
    using Field = std::pair<std::string, Value>;

    SampleRecord(uint32_t number, std::vector<Field> fields)
        : number_(number), fields_(std::move(fields)) {}

    std::optional<size_t> FindField(std::string_view name) const override {
        // Counted even when the field is not found. The counter is mutable because this method is
        // const, and a test reads it to see that positions are remembered.
        ++lookUps;
        // The match is exact, so lower-case names must be raised before they get here.
        const auto found = std::ranges::find(fields_, name, &Field::first);
        if (found == fields_.end()) return std::nullopt;
        return found - fields_.begin();
    }

    // A position outside the list throws instead of reading past it.
    Value FieldValue(size_t field) override { return fields_.at(field).second; }
    uint32_t RecordNumber() override { return number_; }
    uint32_t RecordCount() override { return 100; }
    bool IsDeleted() override { return false; }
    bool IsEof() override { return false; }
    bool IsBof() override { return false; }

    mutable int lookUps = 0;

private:
    uint32_t number_;
    std::vector<Field> fields_;
};

// A person as the current table, and a town under the alias TOWNS.
inline ExpressionContext SampleContext() {
    // Both records are static because the returned context holds only pointers to them. NAME is at
    // 0 here and at 1 in the town, so mixing up positions would show.
    static SampleRecord person{7,
                               {{"NAME", "Rossi   "},
                                {"BORN", Date::FromYmd(1985, 2, 1)},
                                {"PAY", Number{.value = 12.5, .width = 4, .decimals = 2}},
                                {"OK", true},
                                {"NOTE", "one\r\ntwo"}}};
    static SampleRecord town{3, {{"ZIP", "00100"}, {"NAME", "Roma"}}};
    return {&person, [](std::string_view alias) -> RecordSource* {
                return alias == "TOWNS" ? &town : nullptr;
            }};
}

}  // namespace ze
