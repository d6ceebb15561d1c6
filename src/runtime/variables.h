// Named variables: values that expressions, and anyone else, find by name at run time. The case of
// a name does not matter.
#pragma once

#include <string>
#include <string_view>

#include "runtime/scope.h"
#include "runtime/value.h"

namespace ze {

// Creates the public variable of that name, or gives it a new value. It lasts for the process.
void SetPublic(std::string_view name, Value value);

// A variable that lasts for a scope, and hides any older one of its name meanwhile.
class [[nodiscard]] PrivateVariable : Pinned {
public:
    PrivateVariable(std::string_view name, Value value);
    ~PrivateVariable();

private:
    std::string name_;
    Value value_;
};

// The variable that the name stands for now; null when there is none.
Value* FindVariable(std::string_view name);

// Writes the variables whose names match the mask, with "*" and "?", into a file that replaces
// any of that name. Nil values and texts of 32,767 bytes or more are left out. A failure is a
// run-time error.
void SaveVariables(std::string_view fileName, std::string_view mask);

}  // namespace ze
