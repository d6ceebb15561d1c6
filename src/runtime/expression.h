// Expressions given as text: keys, conditions, and whatever else is known only at run time.
//
//     UPPER(FIELD->NAME) + DTOS(BORN)       {|| CITY = "RO" .AND. !DELETED() }
//
// The text may come from a file that somebody else wrote, so an expression can only compute. It
// assigns nothing and calls nothing but the functions in expression_functions.cpp, and its
// length, its depth and the size of its results are limited.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/scope.h"
#include "runtime/value.h"

namespace ze {

// The current record of a table, as expressions see it. The list of fields must stay the same for
// the life of the object: an expression looks a name up once for each source that it meets.
class RecordSource : Pinned {
public:
    virtual ~RecordSource() = default;

    // The name is in upper case.
    virtual std::optional<size_t> FindField(std::string_view name) const = 0;
    virtual Value FieldValue(size_t field) = 0;

    virtual uint32_t RecordNumber() = 0;
    virtual uint32_t RecordCount() = 0;
    virtual bool IsDeleted() = 0;
    virtual bool IsEof() = 0;
    virtual bool IsBof() = 0;

    // Never 0 and, unlike an address, never that of an earlier source.
    uint64_t serial() const { return serial_; }

private:
    static inline uint64_t lastSerial_ = 0;
    const uint64_t serial_ = ++lastSerial_;
};

// The tables that an evaluation can reach.
struct ExpressionContext {
    // Supplies plain field names, FIELD->name, RECNO(), DELETED() and their like.
    RecordSource* table = nullptr;

    // Supplies alias->name and alias->(...). The alias is in upper case; null when it is not open.
    RecordSource* (*findAlias)(std::string_view alias) = nullptr;
};

namespace expression {
struct Instruction;
}

// Compiled once, evaluated often, and cheap to copy.
class Expression {
public:
    // Takes one expression, or several with commas between them, bare or inside "{|| ... }". A
    // text that is none of these is a run-time error; TryCompile answers nothing instead.
    explicit Expression(std::string_view text);
    static std::optional<Expression> TryCompile(std::string_view text);

    // The value; of a list, the last one, and nil for an empty block. A plain name is a field of
    // the table or else a named variable. An unknown name or a wrong type is a run-time error.
    Value Evaluate(const ExpressionContext& context = {}) const;

    // The value of every item of the list.
    std::vector<Value> EvaluateEach(const ExpressionContext& context = {}) const;

    // The field, when the whole expression is nothing but a field of this table.
    std::optional<size_t> SoleField(const RecordSource& table) const;

    // Whether it reads nothing but the table of this alias: no variable, and no other table.
    bool IsConfinedTo(std::string_view alias,
                      const std::function<bool(std::string_view name)>& isField) const;

    // The first name that it would read from a named variable, given which names are fields of
    // the table of an alias; the alias is empty for the table of the evaluation.
    using FieldTest = std::function<bool(std::string_view alias, std::string_view name)>;
    std::optional<std::string> FirstVariable(const FieldTest& isField) const;

private:
    using Code = std::vector<expression::Instruction>;

    explicit Expression(Code code);

    std::shared_ptr<const Code> code_;
};

}  // namespace ze
