// TTimer: an action that the message loop runs at intervals.
#pragma once

#include <functional>
#include <memory>

#include "kit/window.h"

namespace ze {

class TTimer : public std::enable_shared_from_this<TTimer>, Pinned {
public:
    // The timer is made stopped. It ticks no longer than its window exists and it is held itself.
    static std::shared_ptr<TTimer> New(UINT nInterval, std::function<void()> bAction,
                                       TWindow& oWnd);
    ~TTimer() { DeActivate(); }

    // The action may call any of these. If it pumps messages without stopping the timer, it can
    // be entered again.
    void Activate();
    void DeActivate();
    void End() { DeActivate(); }

    UINT nInterval = 0;  // in milliseconds
    std::function<void()> bAction;
    HWND hWndOwner = nullptr;

private:
    static void CALLBACK Tick(HWND hWnd, UINT nMsg, UINT_PTR nId, DWORD nTime);
    UINT_PTR Id() const { return reinterpret_cast<UINT_PTR>(this); }
};

}  // namespace ze
