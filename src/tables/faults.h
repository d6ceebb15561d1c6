// What can go wrong inside the engine. It throws an ErrorRecord, which reaches the error handler
// only at the public boundary (boundary.h).
#pragma once

#include <string>
#include <string_view>

#include "runtime/errors.h"
#include "runtime/file_system.h"

namespace ze::tables {

struct Fault {
    int genCode;
    int subCode;
    std::string_view description;
};

inline constexpr Fault kOpenFault{kErrorOpen, 1001, "Open error"};
inline constexpr Fault kCreateFault{kErrorCreate, 1004, "Create error"};
inline constexpr Fault kReadFault{kErrorRead, 1010, "Read error"};
inline constexpr Fault kWriteFault{kErrorWrite, 1011, "Write error"};
inline constexpr Fault kCorrupt{kErrorCorruption, kSubCodeCorruption, "Corruption detected"};
inline constexpr Fault kAppendRefused{kErrorAppendLock, 1024, "Append lock failed"};
inline constexpr Fault kLockFault{41, 1038, "Lock failure"};
inline constexpr Fault kOutOfMemory{11, 1030, "Not enough memory"};

inline constexpr Fault kUnknownDriver{kErrorArgument, 1015, "Unknown table driver"};
inline constexpr Fault kBadArea{kErrorArgument, 1016, "No such work area"};
inline constexpr Fault kBadStructure{kErrorArgument, 1014, "Invalid table structure"};
inline constexpr Fault kBadKey{kErrorArgument, 1026, "Invalid key"};
inline constexpr Fault kUnknownField{14, 1003, "Field does not exist"};
inline constexpr Fault kUnknownAlias{15, 1002, "Alias does not exist"};
inline constexpr Fault kAliasInUse{18, 1005, "Alias already in use"};
inline constexpr Fault kAreaBusy{30, 1027, "Work area changed by its own key or condition"};
inline constexpr Fault kWrongType{33, 1020, "Data type error"};
inline constexpr Fault kTooWide{34, 1021, "Data width error"};
inline constexpr Fault kNoTable{35, 2001, "Work area not in use"};
inline constexpr Fault kNoOrder{36, 1201, "Work area not indexed"};
inline constexpr Fault kNotExclusive{37, 1023, "Exclusive use required"};
inline constexpr Fault kNotLocked{38, 1022, "Lock required"};
inline constexpr Fault kReadOnly{39, 1025, "Write not allowed"};

// `subject` is the alias, field or expression that was at fault.
ErrorRecord UsageError(const Fault& fault, std::string_view subject = {});
ErrorRecord FileError(const Fault& fault, const std::string& fileName, OsError osCode = kOk);

}  // namespace ze::tables
