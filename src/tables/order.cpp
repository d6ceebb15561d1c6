#include "tables/order.h"

#include "tables/faults.h"

namespace ze::tables {

Order::Order(TagDefinition definition, TableFile& table, CurrentRecord& record)
    : definition_(std::move(definition)), record_(&record), key_(definition_.key) {
    if (!definition_.condition.empty()) condition_.emplace(definition_.condition);
    format_ = MeasureKey(table);
    if (format_.type == Value::Type::kText && definition_.keyLength != 0)
        format_.length = definition_.keyLength;
    if (format_.length == 0 || !definition_.Fits()) throw UsageError(kBadKey, definition_.key);
    if (definition_.keyLength == 0) definition_.keyLength = format_.length;
}

bool Order::Admits() const {
    return !condition_ || condition_->Evaluate(ContextOf(record_)).AsFlag();
}

Value Order::KeyValue() const { return key_.Evaluate(ContextOf(record_)); }

std::string Order::Key() const {
    const Value value = KeyValue();
    CheckKey(value);
    std::string key;
    format_.Append(key, value);
    return key;
}

std::optional<std::string> Order::KeyOf(const RecordImage& image) const {
    const auto shown = record_->Show(image);
    if (!Admits()) return std::nullopt;
    return Key();
}

void Order::CheckKey(const Value& key) const {
    if (key.type() != format_.type) throw UsageError(kWrongType, definition_.key);
}

KeyRange Order::Range() {
    KeyRange range;
    if (const Value& top = scope(Scope::kTop); top.type() == format_.type)
        range.after = KeyRange::Matching(format_, top).after;
    if (const Value& bottom = scope(Scope::kBottom); bottom.type() == format_.type)
        range.before = KeyRange::Matching(format_, bottom).before;
    return range;
}

// A bag does not say of what type its keys are. The sample record has its character fields filled,
// so that a key that trims them still gets room for the longest.
KeyFormat Order::MeasureKey(const TableFile& table) const {
    const RecordLayout& layout = table.layout();
    std::string sample = table.blank();
    for (size_t i = 0; i < layout.fields().size(); ++i) {
        const Field& field = layout.fields()[i];
        if (field.type == FieldType::kCharacter)
            layout.SetText(sample, i, std::string(field.width, 'X'));
    }
    const RecordImage image{1, sample};
    const auto shown = record_->Show(image);
    return KeyFormat::Of(KeyValue());
}

}  // namespace ze::tables
