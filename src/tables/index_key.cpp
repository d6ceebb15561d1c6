#include "tables/index_key.h"

#include <algorithm>
#include <bit>

#include "tables/byte_order.h"

namespace ze::tables {
namespace {

// A double's bits, most significant first, sort as the numbers do once the sign of a positive
// number is set and every bit of a negative one is inverted.
void AppendNumber(std::string& keys, double number) {
    constexpr uint64_t kSign = uint64_t{1} << 63;
    const auto bits = std::bit_cast<uint64_t>(number == 0 ? 0.0 : number);
    const auto slot = BigEndian<uint64_t>(keys.size());
    keys.resize(keys.size() + slot.size);
    slot.Set(keys, bits & kSign ? ~bits : bits | kSign);
}

}  // namespace

KeyFormat KeyFormat::Of(const Value& sample) {
    if (sample.IsText()) return {sample.type(), std::min(sample.AsText().size(), kLongestKey)};
    if (sample.IsNumber() || sample.IsDate()) return {sample.type(), sizeof(double)};
    return {sample.type(), sample.IsFlag() ? 1U : 0U};
}

void KeyFormat::Append(std::string& keys, const Value& value) const {
    const size_t end = keys.size() + length;
    switch (type) {
        case Value::Type::kNumber: AppendNumber(keys, value.AsDouble()); break;
        case Value::Type::kDate: AppendNumber(keys, value.AsDate().julian); break;
        case Value::Type::kFlag: keys += value.AsFlag() ? 'T' : 'F'; break;
        default: keys.append(value.AsText(), 0, length);
    }
    keys.resize(end, Filler());
}

KeyRange KeyRange::Matching(const KeyFormat& format, const Value& value) {
    std::string first;
    if (value.IsText()) {
        first = value.AsText();
        while (first.size() > format.length && first.back() == ' ') first.pop_back();
    } else {
        format.Append(first, value);
    }
    std::string last = first;
    last.resize(std::max(last.size(), format.length), '\xFF');
    return {{std::move(first), 0}, Place{std::move(last), UINT32_MAX}};
}

void KeyRange::StartAfter(const Place& place) {
    if (Start() < place) after = place;
}

void KeyRange::EndBefore(const Place& place) {
    if (Entry(place) < End()) before = place;
}

Entry KeyRange::End() const {
    static const Place kAfterAll{std::string(kLongestKey, '\xFF'), UINT32_MAX};
    return before ? *before : kAfterAll;
}

}  // namespace ze::tables
