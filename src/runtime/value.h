// A value whose type is decided at run time: a table field, the result of an expression, the
// variable behind an edit field.
#pragma once

#include <concepts>
#include <string>
#include <variant>

#include "runtime/date.h"

namespace ze {

// The most decimals that a number is given by default.
inline constexpr int kMostDecimals = 15;

// A number remembers how it is shown by default.
struct Number {
    double value = 0;
    int width = 0;  // places before the decimal point; 0 leaves them to the size of the value
    int decimals = 0;

    bool operator==(const Number& other) const { return value == other.value; }
};

class Value {
public:
    // The enumerators are the types' customary letters.
    enum class Type : char {
        kNil = 'U',
        kText = 'C',
        kNumber = 'N',
        kDate = 'D',
        kDateTime = 'T',
        kFlag = 'L'
    };

    Value() = default;
    Value(std::string text) : data_(std::move(text)) {}
    Value(const char* text) : data_(std::string(text)) {}
    Value(Number number) : data_(number) {}
    Value(std::integral auto number) : data_(Number{static_cast<double>(number)}) {}
    Value(double number);  // shown with the decimals that it needs
    Value(Date date) : data_(date) {}
    Value(DateTime moment) : data_(moment) {}
    Value(bool flag) : data_(flag) {}

    Type type() const { return static_cast<Type>("UCNDTL"[data_.index()]); }
    bool IsNil() const { return type() == Type::kNil; }
    bool IsText() const { return type() == Type::kText; }
    bool IsNumber() const { return type() == Type::kNumber; }
    bool IsDate() const { return type() == Type::kDate; }
    bool IsFlag() const { return type() == Type::kFlag; }

    // Asking for another type than the value has is a run-time error.
    const std::string& AsText() const { return As<std::string>(); }
    const Number& AsNumber() const { return As<Number>(); }
    double AsDouble() const { return AsNumber().value; }
    int AsInt() const;  // truncated, and held within the range of an int
    Date AsDate() const { return As<Date>(); }
    DateTime AsDateTime() const { return As<DateTime>(); }
    bool AsFlag() const { return As<bool>(); }

    // As AsText, without a copy.
    std::string TakeText() &&;

    // Exact: the same type and the same content.
    bool operator==(const Value&) const = default;

private:
    template <class T>
    const T& As() const {
        if (const T* content = std::get_if<T>(&data_)) return *content;
        RaiseWrongType();
    }
    [[noreturn]] static void RaiseWrongType();

    std::variant<std::monostate, std::string, Number, Date, DateTime, bool> data_;
};

// Nil, a blank text, zero, the empty date or false.
bool EMPTY(const Value& value);

}  // namespace ze
