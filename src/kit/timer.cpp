#include "kit/timer.h"

#include <map>

#include "kit/callback.h"

namespace ze {
namespace {

// A tick can still be in the queue when its timer has ended.
std::map<UINT_PTR, TTimer*> running;

}  // namespace

void TTimer::Activate() {
    if (id_) return;
    id_ = SetTimer(nullptr, 0, interval_, Tick);
    if (id_) running[id_] = this;
}

void TTimer::End() {
    if (!id_) return;
    KillTimer(nullptr, id_);
    running.erase(std::exchange(id_, 0));
}

void CALLBACK TTimer::Tick(HWND, UINT, UINT_PTR id, DWORD) {
    const auto timer = running.find(id);
    if (timer == running.end()) return;
    const auto action = timer->second->action_;  // a copy, which outlives the timer
    RunCallback(action);
}

}  // namespace ze
