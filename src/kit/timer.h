// TTimer: an action that is repeated by whichever message loop is running.
#pragma once

#include <functional>

#include "runtime/scope.h"
#include "win32/windows.h"

namespace ze {

class TTimer : Pinned {
public:
    // The interval is in milliseconds. The action may stop, restart or destroy its own timer.
    TTimer(UINT nInterval, std::function<void()> bAction)
        : interval_(nInterval), action_(std::move(bAction)) {}
    ~TTimer() { End(); }

    // Each does nothing when the timer is in that state already.
    void Activate();
    void End();

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD);

    UINT interval_;
    std::function<void()> action_;
    UINT_PTR id_ = 0;  // the system's, while the timer runs
};

}  // namespace ze
