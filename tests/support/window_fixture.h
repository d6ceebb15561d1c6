// The fixture of tests that open windows.
#pragma once

#include <gmock/gmock.h>

#include "kit/kit_scope.h"
#include "kit/pump.h"
#include "kit/window_handles.h"
#include "runtime/errors.h"
#include "support/pixels.h"
#include "support/scratch_folder.h"
#include "support/user.h"

namespace ze {

class WindowTest : public testing::Test {
protected:
    const KitScope kit;
    const ScratchFolder folder;
};

// The run-time error that an operation raises while no handler is installed.
inline ErrorRecord ErrorOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const ErrorRecord& error) {
        return error;
    }
    ADD_FAILURE() << "no error was raised";
    return {};
}

}  // namespace ze
