// An open order: a tag's definition with its expressions compiled, and its scopes.
#pragma once

#include <array>

#include "tables/bag_file.h"
#include "tables/current_record.h"
#include "tables/orders.h"

namespace ze::tables {

// What an expression can reach from that record's area.
ExpressionContext ContextOf(RecordSource* record);

class Order {
public:
    // A definition without a key length gets the one that its key needs.
    Order(TagDefinition definition, TableFile& table, CurrentRecord& record);

    const TagDefinition& definition() const { return definition_; }
    const KeyFormat& format() const { return format_; }

    // About the current record, or the one that stands in for it.
    bool Admits() const;
    Value KeyValue() const;
    std::string Key() const;

    // The key under which that record belongs in the order; nothing when the condition bars it.
    std::optional<std::string> KeyOf(const RecordImage& image) const;

    // Throws unless the value has the type of the order's keys.
    void CheckKey(const Value& key) const;

    Value& scope(Scope which) { return scopes_[static_cast<size_t>(which)]; }
    KeyRange Range();

private:
    KeyFormat MeasureKey(const TableFile& table) const;

    TagDefinition definition_;
    CurrentRecord* record_;
    Expression key_;
    std::optional<Expression> condition_;
    KeyFormat format_;
    std::array<Value, 2> scopes_;
};

}  // namespace ze::tables
