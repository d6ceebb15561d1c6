// Carries exceptions across Windows' own stack frames, which must never be unwound.
//
// Whatever Windows calls back runs inside RunCallback, which parks an exception. Whoever made the
// call that led to the callback throws it again with RethrowParked once Windows has returned: the
// kit's calls of Windows do so through kit/win_calls.h. Code that must not throw, such as the end
// of a scope, may run a kit call inside RunCallback too.
// If nobody does, it stays parked while the enclosing callbacks return, up to the message loop.
// Only one can wait: the first, except that an abandon gives way to anything graver.
#pragma once

#include <functional>

#include "runtime/scope.h"
#include "win32/windows.h"

namespace ze {

// Answers false when `callback` ended with an exception.
bool RunCallback(const std::function<void()>& callback) noexcept;

void RethrowParked();

// Surrounds a DialogBox call. That message loop is Windows' own and rethrows nothing, so an
// exception that gets as far as the loop ends the dialog.
class ModalScope : Pinned {
public:
    // `dialog` is read when needed, since the window does not exist yet.
    explicit ModalScope(const HWND& dialog);
    ~ModalScope();

private:
    friend bool RunCallback(const std::function<void()>& callback) noexcept;
    void LeaveLoop();

    const HWND& dialog_;
    int depth_;  // of the callback that started the loop
    ModalScope* outer_;
    bool left_ = false;
};

}  // namespace ze
