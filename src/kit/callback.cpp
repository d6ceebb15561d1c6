#include "kit/callback.h"

#include <exception>
#include <utility>

namespace ze {
namespace {

// Like the rest of the kit, these belong to the one thread that has windows.
std::exception_ptr parked;
int callbackDepth = 0;
ModalScope* innermostModal = nullptr;

}  // namespace

bool RunCallback(const std::function<void()>& callback) noexcept {
    // An exception that is already on its way out is not this callback's to meet, and wins.
    std::exception_ptr earlier = std::exchange(parked, nullptr);
    bool completed = true;
    try {
        const ScopedValue deeper(callbackDepth, callbackDepth + 1);
        callback();
    } catch (...) {
        parked = std::current_exception();
        completed = false;
    }
    if (earlier) {
        parked = std::move(earlier);
    } else if (parked && innermostModal && innermostModal->depth_ == callbackDepth) {
        EndDialog(innermostModal->dialog_, IDCANCEL);
    }
    return completed;
}

void RethrowParked() {
    if (parked) std::rethrow_exception(std::exchange(parked, nullptr));
}

ModalScope::ModalScope(const HWND& dialog)
    : dialog_(dialog), depth_(callbackDepth), outer_(std::exchange(innermostModal, this)) {}

ModalScope::~ModalScope() { innermostModal = outer_; }

}  // namespace ze
