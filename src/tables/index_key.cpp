#include "tables/index_key.h"

#include <algorithm>
#include <bit>

#include "runtime/text.h"
#include "tables/byte_order.h"

namespace ze::tables {
namespace {

// A double's bits, most significant first, sort as the numbers do once the sign of a positive
// number is set and every bit of a negative one is inverted.
std::string EncodeNumber(double number) {
    constexpr uint64_t kSign = uint64_t{1} << 63;
    const auto bits = std::bit_cast<uint64_t>(number == 0 ? 0.0 : number);
    std::string key(sizeof bits, '\0');
    BigEndian<uint64_t>(0).Set(key, bits & kSign ? ~bits : bits | kSign);
    return key;
}

}  // namespace

KeyFormat KeyFormat::Of(const Value& sample) {
    if (sample.IsText()) return {sample.type(), std::min(sample.AsText().size(), kLongestKey)};
    if (sample.IsNumber() || sample.IsDate()) return {sample.type(), sizeof(double)};
    return {sample.type(), sample.IsFlag() ? 1U : 0U};
}

std::string KeyFormat::Encode(const Value& value) const {
    switch (type) {
        case Value::Type::kNumber: return EncodeNumber(value.AsDouble());
        case Value::Type::kDate: return EncodeNumber(value.AsDate().julian);
        case Value::Type::kFlag: return value.AsFlag() ? "T" : "F";
        default: return PADR(value.AsText(), length);
    }
}

KeyRange KeyRange::Matching(const KeyFormat& format, const Value& value) {
    std::string first;
    if (value.IsText()) {
        first = value.AsText();
        while (first.size() > format.length && first.back() == ' ') first.pop_back();
    } else {
        first = format.Encode(value);
    }
    std::string last = first;
    last.resize(std::max(last.size(), format.length), '\xFF');
    return {{std::move(first), 0}, Place{std::move(last), UINT32_MAX}};
}

void KeyRange::StartAfter(const Place& place) {
    if (Start() < place) after = place;
}

void KeyRange::EndBefore(const Place& place) {
    if (static_cast<Entry>(place) < End()) before = place;
}

Entry KeyRange::End() const {
    static const Place kAfterAll{std::string(kLongestKey, '\xFF'), UINT32_MAX};
    return before ? *before : kAfterAll;
}

}  // namespace ze::tables
