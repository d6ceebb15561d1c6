#include "kit/callback.h"

#include <exception>
#include <utility>

#include "runtime/errors.h"

namespace ze {
namespace {

// Like the rest of the kit, these belong to the one thread that has windows.
std::exception_ptr parked;
int callbackDepth = 0;
ModalScope* innermostModal = nullptr;

bool IsAbandon(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const Abandon&) {
        return true;
    } catch (...) {
        return false;
    }
}

void Park(std::exception_ptr exception) {
    if (exception && (!parked || IsAbandon(parked))) parked = std::move(exception);
}

}  // namespace

bool RunCallback(const std::function<void()>& callback) noexcept {
    // An exception that is already on its way out is not this callback's to meet.
    std::exception_ptr earlier = std::exchange(parked, nullptr);
    bool completed = true;
    try {
        const ScopedValue deeper(callbackDepth, callbackDepth + 1);
        callback();
    } catch (...) {
        Park(std::current_exception());
        completed = false;
    }
    Park(std::exchange(parked, std::move(earlier)));
    if (parked && innermostModal && innermostModal->depth_ == callbackDepth) {
        innermostModal->LeaveLoop();
    }
    return completed;
}

void RethrowParked() {
    if (parked) std::rethrow_exception(std::exchange(parked, nullptr));
}

ModalScope::ModalScope(const HWND& dialog)
    : dialog_(dialog), depth_(callbackDepth), outer_(std::exchange(innermostModal, this)) {}

ModalScope::~ModalScope() { innermostModal = outer_; }

// Only once: ending a dialog sends it messages, whose callbacks lead back here.
void ModalScope::LeaveLoop() {
    if (dialog_ && !std::exchange(left_, true)) EndDialog(dialog_, IDCANCEL);
}

}  // namespace ze
