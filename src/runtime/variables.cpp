#include "runtime/variables.h"

#include <algorithm>
#include <bit>
#include <map>
#include <vector>

#include "runtime/errors.h"
#include "runtime/files.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace ze {
namespace {

struct Private {
    std::string_view name;
    Value* value;
};

// Names are kept in upper case.
std::map<std::string, Value> publics;
std::vector<Private> privates;  // oldest first

// A file of variables holds a header and a content for each, in the order of their names, and
// ends with the byte 0x1A. Numbers are little-endian, and the rest of a header is zero.
//
//      0   the first ten characters of the name
//     11   the type's letter with its top bit set
//     16   two bytes: a text's length with its closing zero; a number's width, then its
//          decimals; otherwise 1
//     32   the content: the text and a zero, one byte for a flag, otherwise a double
constexpr size_t kNameLength = 10;
constexpr size_t kTypeOffset = 11;
constexpr size_t kSizeOffset = 16;
constexpr size_t kHeaderSize = 32;
constexpr size_t kLongestText = 32'766;
constexpr char kEndOfFile = 0x1A;
constexpr double kMillisecondsADay = 86'400'000;

std::string LittleEndian(uint64_t number, size_t size) {
    std::string bytes;
    for (; bytes.size() < size; number >>= 8) bytes += static_cast<char>(number);
    return bytes;
}

std::string DoubleBytes(double number) { return LittleEndian(std::bit_cast<uint64_t>(number), 8); }

std::string Content(const Value& value) {
    switch (value.type()) {
        case Value::Type::kText: return value.AsText() + '\0';
        case Value::Type::kNumber: return DoubleBytes(value.AsDouble());
        case Value::Type::kDate: return DoubleBytes(value.AsDate().julian);
        case Value::Type::kDateTime: {
            const auto [date, milliseconds] = value.AsDateTime();
            return DoubleBytes(date.julian + milliseconds / kMillisecondsADay);
        }
        default: return LittleEndian(value.AsFlag(), 1);
    }
}

std::string SizeBytes(const Value& value) {
    if (value.IsNumber()) {
        const Number& number = value.AsNumber();
        return LittleEndian(FullWidth(number), 1) + LittleEndian(number.decimals, 1);
    }
    return LittleEndian(value.IsText() ? value.AsText().size() + 1 : 1, 2);
}

std::string Encode(std::string_view name, const Value& value) {
    std::string header = PADR(name.substr(0, kNameLength), kHeaderSize, '\0');
    header[kTypeOffset] = static_cast<char>(static_cast<int>(value.type()) | 0x80);
    header.replace(kSizeOffset, 2, SizeBytes(value));
    return header + Content(value);
}

bool CanBeSaved(const Value& value) {
    return value.IsText() ? value.AsText().size() <= kLongestText : !value.IsNil();
}

[[noreturn]] void FailToSave(int genCode, const char* description, std::string_view fileName) {
    constexpr int kSubCodeSave = 2006;
    Fail({.genCode = genCode,
          .subCode = FERROR() == kDiskFull ? kSubCodeDiskFull : kSubCodeSave,
          .osCode = FERROR(),
          .fileName = std::string(fileName),
          .subSystem = "BASE",
          .description = description});
}

}  // namespace

void SetPublic(std::string_view name, Value value) { publics[UPPER(name)] = std::move(value); }

PrivateVariable::PrivateVariable(std::string_view name, Value value)
    : name_(UPPER(name)), value_(std::move(value)) {
    privates.push_back({name_, &value_});
}

PrivateVariable::~PrivateVariable() {
    std::erase_if(privates, [this](const Private& entry) { return entry.value == &value_; });
}

Value* FindVariable(std::string_view name) {
    const std::string key = UPPER(name);
    const auto newest = std::ranges::find(privates.rbegin(), privates.rend(), key, &Private::name);
    if (newest != privates.rend()) return newest->value;
    const auto found = publics.find(key);
    return found != publics.end() ? &found->second : nullptr;
}

void SaveVariables(std::string_view fileName, std::string_view mask) {
    std::map<std::string_view, const Value*> visible;
    for (const auto& [name, value] : publics) visible[name] = &value;
    for (const auto& [name, value] : privates) visible[name] = value;

    std::string bytes;
    for (const auto& [name, value] : visible) {
        if (MatchesWildcards(name, mask) && CanBeSaved(*value)) bytes += Encode(name, *value);
    }
    FileHandle file = FCREATE(fileName);
    if (!file) FailToSave(kErrorCreate, "Create error", fileName);
    if (!FWRITE(file, bytes + kEndOfFile)) FailToSave(kErrorWrite, "Write error", fileName);
}

}  // namespace ze
