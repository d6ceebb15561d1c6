// An open order: a tag's definition with its expressions compiled, and its scopes.
#pragma once

#include <array>

#include "tables/bag_file.h"
#include "tables/current_record.h"
#include "tables/orders.h"

namespace ze::tables {

// What an expression can reach: that record and, by alias, those of the other areas. Defined with
// the list of areas.
ExpressionContext ContextOf(RecordSource* record);

class Order {
public:
    // A definition without a key length gets the one that its key needs.
    Order(TagDefinition definition, const RecordLayout& layout, CurrentRecord& record);

    const TagDefinition& definition() const { return definition_; }
    const KeyFormat& format() const { return format_; }

    // Tells this order apart from every other made in the process, also from one that it replaces
    // under the same name. A place in an order holds only in the order that it was found in.
    uint64_t serial() const { return serial_; }

    // About the current record, or the one that stands in for it.
    bool Admits() const;
    Value KeyValue() const;
    std::string Key() const { return Encode(KeyValue()); }

    // The key as it stands in a record, when it is just a character field. Most keys are, and a
    // build then has nothing to compute.
    std::optional<std::string_view> PlainKey(std::string_view record) const;

    // The key under which that record belongs in the order; nothing when the condition bars it.
    std::optional<std::string> KeyOf(const RecordImage& image) const;

    // Throws unless the value has the type of the order's keys.
    std::string Encode(const Value& key) const;

    Value& scope(Scope which) { return scopes_[static_cast<size_t>(which)]; }
    KeyRange Range();

private:
    KeyFormat MeasureKey() const;

    TagDefinition definition_;
    uint64_t serial_;
    const RecordLayout* layout_;
    CurrentRecord* record_;
    Expression key_;
    std::optional<Expression> condition_;
    KeyFormat format_;
    std::optional<size_t> plainField_;
    std::array<Value, 2> scopes_;
};

}  // namespace ze::tables
