#include "tables/faults.h"

#include "tables/work_areas.h"

namespace ze::tables {

ErrorRecord UsageError(const Fault& fault, std::string_view subject) {
    return {.genCode = fault.genCode,
            .subCode = fault.subCode,
            .subSystem = std::string(kDefaultDriver),
            .description = std::string(fault.description),
            .operation = std::string(subject)};
}

ErrorRecord FileError(const Fault& fault, const std::string& fileName, OsError osCode) {
    ErrorRecord error = UsageError(fault);
    error.fileName = fileName;
    error.osCode = osCode;
    if (osCode == kDiskFull) error.subCode = kSubCodeDiskFull;
    return error;
}

}  // namespace ze::tables
