#include "tables/order.h"

#include "tables/faults.h"

namespace ze::tables {
namespace {

uint64_t NewSerial() {
    static uint64_t last = 0;
    return ++last;
}

}  // namespace

Order::Order(TagDefinition definition, const RecordLayout& layout, CurrentRecord& record)
    : definition_(std::move(definition)),
      serial_(NewSerial()),
      layout_(&layout),
      record_(&record),
      key_(definition_.key) {
    if (!definition_.condition.empty()) condition_.emplace(definition_.condition);
    format_ = MeasureKey();
    if (format_.type == Value::Type::kText && definition_.keyLength != 0)
        format_.length = definition_.keyLength;
    if (format_.length == 0 || !definition_.Fits()) throw UsageError(kBadKey, definition_.key);
    if (definition_.keyLength == 0) definition_.keyLength = format_.length;

    if (const std::optional<size_t> field = key_.SoleField(record)) {
        const auto& [name, type, width, decimals] = layout.fields()[*field];
        if (type == FieldType::kCharacter && std::cmp_equal(width, format_.length))
            plainField_ = field;
    }
}

bool Order::Admits() const {
    return !condition_ || condition_->Evaluate(ContextOf(record_)).AsFlag();
}

Value Order::KeyValue() const { return key_.Evaluate(ContextOf(record_)); }

std::optional<std::string_view> Order::PlainKey(std::string_view record) const {
    if (!plainField_) return std::nullopt;
    return layout_->Text(record, *plainField_);
}

std::optional<std::string> Order::KeyOf(const RecordImage& image) const {
    const auto shown = record_->Show(image);
    if (!Admits()) return std::nullopt;
    return Key();
}

std::string Order::Encode(const Value& key) const {
    if (key.type() != format_.type) throw UsageError(kWrongType, definition_.key);
    return format_.Encode(key);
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
KeyFormat Order::MeasureKey() const {
    std::string sample(layout_->size(), ' ');
    for (size_t i = 0; i < layout_->fields().size(); ++i) {
        const Field& field = layout_->fields()[i];
        if (field.type == FieldType::kCharacter)
            layout_->SetText(sample, i, std::string(field.width, 'X'));
    }
    const RecordImage image{1, sample};
    const auto shown = record_->Show(image);
    return KeyFormat::Of(KeyValue());
}

}  // namespace ze::tables
