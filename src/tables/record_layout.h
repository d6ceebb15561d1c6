// How a record is laid out: a deletion mark, then every field as text of a fixed width.
#pragma once

#include <optional>
#include <string_view>

#include "runtime/value.h"
#include "tables/field.h"

namespace ze::tables {

inline constexpr char kDeletedMark = '*';
inline constexpr char kLiveMark = ' ';

class RecordLayout {
public:
    static constexpr size_t kDescriptorSize = 32;

    // From a caller's description, which is tidied up. Throws when no table can have it.
    static RecordLayout FromStructure(Structure structure);

    // From and to the list of descriptors in a table's header, its end mark included.
    static std::optional<RecordLayout> FromDescriptors(std::string_view bytes);
    std::string Descriptors() const;

    const Structure& fields() const { return fields_; }
    size_t size() const { return offsets_.back(); }
    bool HasMemos() const;
    std::optional<size_t> Find(std::string_view upperCaseName) const;

    std::string_view Text(std::string_view record, size_t field) const {
        return record.substr(offsets_[field], offsets_[field + 1] - offsets_[field]);
    }

    // The text is cut or filled up with blanks.
    void SetText(std::string& record, size_t field, std::string_view text) const;

    // A memo field's value is its block number here.
    Value Get(std::string_view record, size_t field) const;
    void Set(std::string& record, size_t field, const Value& value) const;

private:
    RecordLayout() = default;

    // False when the field cannot be stored.
    bool Add(Field field);

    Structure fields_;
    std::vector<size_t> offsets_{1};  // of every field, and of the record's end
};

}  // namespace ze::tables
