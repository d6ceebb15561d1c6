// The kit's run-time errors. Each goes to the error handler and then abandons the operation.
#pragma once

#include <source_location>
#include <string>

namespace ze {

class TWindow;

using Where = std::source_location;

[[noreturn]] void FailOnMissingId(int nId, Where where = Where::current());
[[noreturn]] void FailOnDuplicateId(int nId, Where where = Where::current());
[[noreturn]] void FailToCreateDialog(const std::string& what, Where where = Where::current());
[[noreturn]] void FailToCreate(const TWindow& window, Where where = Where::current());

}  // namespace ze
