#include "services/program.h"

#include <cstdlib>

#include "kit/kit_scope.h"
#include "kit/win_calls.h"
#include "runtime/errors.h"
#include "services/environment.h"
#include "services/error_handler.h"
#include "services/messages.h"
#include "win32/disk.h"

namespace ze {
namespace {

// Answers whether the step ran to its end. A failure of the standard library, such as a lack of
// memory, is reported like any other error that nobody expected.
bool Completes(const std::function<void()>& step) {
    try {
        try {
            step();
            return true;
        } catch (const std::exception& failure) {
            Raise({.subSystem = "BASE", .description = failure.what()});
        }
    } catch (const Abandon&) {
    } catch (const Quit&) {
    }
    return false;
}

// While the quit message is pending, every message box closes before the user can read it.
void DropQuitMessage() {
    MSG quit;
    win::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

}  // namespace

int RunProgram(const std::function<void(const Arguments&)>& main) {
    fileSystem = &Disk();
    ERRORSYS();
    const bool prepared = Completes(INIT$);
    const KitScope kit;
    if (prepared) Completes([&] { main(Arguments(__argv + 1, __argv + __argc)); });
    Completes([] { POPMSG(); });
    Completes(DropQuitMessage);
    Completes(EXIT$);
    return 0;
}

}  // namespace ze
