// How a control reaches the variable that it shows.
#pragma once

#include <functional>
#include <type_traits>

#include "runtime/value.h"

namespace ze {

struct SetGet {
    std::function<Value()> get;
    std::function<void(const Value&)> set;  // may be empty, for a value that is only shown

    explicit operator bool() const { return get != nullptr; }
};

// The variable must outlive the control's window.
template <class T>
SetGet Bind(T& variable) {
    return {[&variable] { return Value(variable); },
            [&variable](const Value& value) {
                if constexpr (std::is_same_v<T, std::string>) {
                    variable = value.AsText();
                } else if constexpr (std::is_same_v<T, int>) {
                    variable = value.AsInt();
                } else if constexpr (std::is_same_v<T, double>) {
                    variable = value.AsDouble();
                } else if constexpr (std::is_same_v<T, Date>) {
                    variable = value.AsDate();
                } else if constexpr (std::is_same_v<T, bool>) {
                    variable = value.AsFlag();
                } else {
                    variable = value;
                }
            }};
}

}  // namespace ze
