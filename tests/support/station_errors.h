// The error handler of a station, another process beside a test, which has nobody to show a
// message to.
#pragma once

#include <cstdio>

#include "runtime/errors.h"

namespace ze {

// Prints the error where the test's log takes it in, and abandons the operation.
inline Value ReportAndAbandon(const ErrorRecord& error) {
    std::printf("%s: %s, system error %d\n", error.fileName.c_str(),
                error.description.value_or("").c_str(), error.osCode);
    throw Abandon{};
}

}  // namespace ze
