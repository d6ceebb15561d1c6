/*
 * Turns a list of fields into byte offsets, and moves values between their typed form and the
 * fixed-width text of a record. A caller's structure and a header's descriptors both pass through
 * Add, which keeps fields_ and offsets_ in step: offsets_ starts at 1, behind the deletion mark,
 * and has one entry more than fields_, the last being the record's size. Get reads through Text;
 * Set has Spell make the text and SetText put it in place. Descriptors writes the form that
 * FromDescriptors reads.
 */
#include "tables/record_layout.h"

#include <algorithm>

#include "runtime/numbers.h"
#include "runtime/text.h"
#include "tables/byte_order.h"
#include "tables/faults.h"

namespace ze::tables {
namespace {

constexpr size_t kNameLength = 10;
constexpr Slot<char> kType{11};
constexpr Slot<uint8_t> kWidth{16};
constexpr Slot<uint8_t> kDecimals{17};
constexpr Slot<uint16_t> kTextWidth{16};  // a character field uses both bytes for its width
constexpr char kEndOfDescriptors = '\r';
constexpr char kFloatType = 'F';  // stored like a numeric field

// The header states its own size, and a record's, in 16 bits.
constexpr size_t kMostFields = 2046;
constexpr size_t kLargestRecord = UINT16_MAX;

// 0 for the types that have a choice.
int FixedWidth(FieldType type) {
    switch (type) {
        case FieldType::kDate: return 8;
        case FieldType::kLogical: return 1;
        case FieldType::kMemo: return 10;
        default: return 0;
    }
}

// An unknown type has a fixed width of 0, which no width of 1 or more equals, so it is refused. A
// numeric width must fit the descriptor's single byte; a character field's upper limit is left to
// Add.
bool IsSound(const Field& field) {
    if (field.name.empty() || field.width < 1) return false;
    if (field.type == FieldType::kCharacter) return true;
    if (field.type == FieldType::kNumeric)
        return field.width <= UINT8_MAX && field.decimals >= 0 && field.decimals < field.width;
    return field.width == FixedWidth(field.type);
}

Field FromDescriptor(std::string_view descriptor) {
    const std::string_view name = descriptor.substr(0, kNameLength);
    const char type = kType.Get(descriptor);
    // The name ends at its first zero byte; without one, find gives npos and all ten bytes count.
    // Find compares exactly, hence the upper case.
    Field field{.name = UPPER(RTRIM(name.substr(0, name.find('\0')))),
                .type = type == kFloatType ? FieldType::kNumeric : FieldType{type},
                .width = kWidth.Get(descriptor)};
    // The type decides what byte 17 means: the high half of a character width, or a numeric
    // field's decimals. Bytes 44 and 1 give a character width of 44 + 256 = 300.
    if (field.type == FieldType::kCharacter) field.width = kTextWidth.Get(descriptor);
    if (field.type == FieldType::kNumeric) field.decimals = kDecimals.Get(descriptor);
    return field;
}

// Nothing when the value is of another type than the field.
std::optional<std::string> Spell(const Field& field, const Value& value) {
    switch (field.type) {
        case FieldType::kCharacter:
            if (value.IsText()) return value.AsText();
            break;
        case FieldType::kDate:
            if (value.IsDate()) return DTOS(value.AsDate());
            break;
        case FieldType::kLogical:
            if (value.IsFlag()) return value.AsFlag() ? "T" : "F";
            break;
        case FieldType::kNumeric:
        case FieldType::kMemo:
            if (!value.IsNumber()) break;
            std::string digits = STR(value.AsDouble(), field.width, field.decimals);
            // STR answers with asterisks when the number does not fit: 1234.5 with width 6 and 2
            // decimals would need the seven characters of 1234.50. Throwing here leaves the
            // record's image untouched.
            if (digits.starts_with('*')) throw UsageError(kTooWide, field.name);
            return digits;
    }
    return std::nullopt;
}

}  // namespace

RecordLayout RecordLayout::FromStructure(Structure structure) {
    if (structure.empty()) throw UsageError(kBadStructure);
    RecordLayout layout;
    for (Field& field : structure) {
        // Cut before the lookup below, so that names alike in their first ten characters count as
        // duplicates.
        field.name = UPPER(ALLTRIM(field.name)).substr(0, kNameLength);
        if (const int width = FixedWidth(field.type)) field.width = width;
        if (field.type != FieldType::kNumeric) field.decimals = 0;
        const bool isPrintable =
            std::none_of(field.name.begin(), field.name.end(), [](uint8_t c) { return c < ' '; });
        if (!isPrintable || layout.Find(field.name) || !layout.Add(field))
            throw UsageError(kBadStructure, field.name);
    }
    return layout;
}

std::optional<RecordLayout> RecordLayout::FromDescriptors(std::string_view bytes) {
    RecordLayout layout;
    for (; !bytes.starts_with(kEndOfDescriptors); bytes.remove_prefix(kDescriptorSize)) {
        // The size is tested first, because FromDescriptor reads at fixed places. A list that runs
        // out before its end mark also fails here.
        if (bytes.size() < kDescriptorSize || !layout.Add(FromDescriptor(bytes)))
            return std::nullopt;
    }
    if (layout.fields_.empty()) return std::nullopt;
    return layout;
}

std::string RecordLayout::Descriptors() const {
    std::string bytes;
    for (const Field& field : fields_) {
        std::string descriptor = PADR(field.name, kDescriptorSize, '\0');
        kType.Set(descriptor, static_cast<uint8_t>(field.type));
        kTextWidth.Set(descriptor, field.width);
        // Must follow the width, which fills both bytes. A numeric width is at most 255, so the
        // byte replaced here held only 0.
        if (field.type == FieldType::kNumeric) kDecimals.Set(descriptor, field.decimals);
        bytes += descriptor;
    }
    return bytes + kEndOfDescriptors;
}

bool RecordLayout::HasMemos() const {
    return std::any_of(fields_.begin(), fields_.end(),
                       [](const Field& field) { return field.type == FieldType::kMemo; });
}

std::optional<size_t> RecordLayout::Find(std::string_view upperCaseName) const {
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].name == upperCaseName) return i;
    }
    return std::nullopt;
}

void RecordLayout::SetText(std::string& record, size_t field, std::string_view text) const {
    const size_t width = fields_[field].width;
    // The new text is exactly as wide as the old, so the offsets of later fields stay valid.
    record.replace(offsets_[field], width, PADR(text, width));
}

Value RecordLayout::Get(std::string_view record, size_t field) const {
    const std::string_view text = Text(record, field);
    const auto& [name, type, width, decimals] = fields_[field];
    switch (type) {
        case FieldType::kCharacter: return std::string(text);
        case FieldType::kDate: return STOD(text);
        case FieldType::kLogical: return Contains("TtYy", text);
        // The point takes one place: width 8 with 2 decimals leaves 5 whole digits, while without
        // decimals all 8 are whole.
        default: return Number{VAL(text), decimals > 0 ? width - decimals - 1 : width, decimals};
    }
}

void RecordLayout::Set(std::string& record, size_t field, const Value& value) const {
    const std::optional<std::string> text = Spell(fields_[field], value);
    if (!text) throw UsageError(kWrongType, fields_[field].name);
    SetText(record, field, *text);
}

bool RecordLayout::Add(Field field) {
    // With 2046 fields the header takes 32 + 2046 * 32 + 1 = 65505 bytes; another descriptor would
    // pass 65535.
    if (!IsSound(field) || size() + field.width > kLargestRecord || fields_.size() == kMostFields)
        return false;
    // Each entry is the end of one field and the start of the next: widths 8 and 10 give 1, 9, 19.
    offsets_.push_back(size() + field.width);
    fields_.push_back(std::move(field));
    return true;
}

}  // namespace ze::tables
