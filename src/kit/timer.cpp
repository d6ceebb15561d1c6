#include "kit/timer.h"

#include <unordered_map>

#include "kit/callback.h"

namespace ze {
namespace {

// A tick may still be in the queue when its timer stops, so its id is looked up, not trusted.
// Never destroyed: a static object's timer may stop while the program ends.
auto& running = *new std::unordered_map<UINT_PTR, std::weak_ptr<TTimer>>;

}  // namespace

std::shared_ptr<TTimer> TTimer::New(UINT nInterval, std::function<void()> bAction, TWindow& oWnd) {
    auto timer = std::make_shared<TTimer>();
    timer->nInterval = nInterval;
    timer->bAction = std::move(bAction);
    timer->hWndOwner = oWnd.hWnd;
    return timer;
}

void TTimer::Activate() {
    if (hWndOwner && SetTimer(hWndOwner, Id(), nInterval, &Tick)) running[Id()] = weak_from_this();
}

void TTimer::DeActivate() {
    if (running.erase(Id())) KillTimer(hWndOwner, Id());
}

void CALLBACK TTimer::Tick(HWND /*hWnd*/, UINT /*nMsg*/, UINT_PTR nId, DWORD /*nTime*/) {
    const auto entry = running.find(nId);
    const auto timer = entry == running.end() ? nullptr : entry->second.lock();
    if (timer && timer->bAction) RunCallback(timer->bAction);
}

}  // namespace ze
