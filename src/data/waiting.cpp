/*
 * Repeats attempts that another station may be blocking. Persist handles window messages between
 * attempts, whereas WaitForLock merely sleeps; BehindPopup puts a popup around the long part of a
 * wait.
 */
#include "data/waiting.h"

#include <chrono>

#include "kit/pump.h"
#include "runtime/errors.h"
#include "tables/work_areas.h"

namespace ze {
namespace {

constexpr DWORD kPauseMilliseconds = 20;
constexpr std::chrono::seconds kSilence{3};

}  // namespace

void Popup(const WaitArgs& args) {
    const AreaScope sameArea;
    POPMSG(args);
}

void Persist(const std::function<bool()>& attempt) {
    while (!attempt()) {
        // Handling messages may select another area, so the scope restores this one before the
        // next attempt.
        const AreaScope sameArea;
        Sleep(kPauseMilliseconds);
        if (!SYSREFRESH()) throw Quit{};
    }
}

void BehindPopup(const WaitArgs& popup, const std::function<void()>& work) {
    // The text is read before the popup closes, since it is needed to reopen it.
    const std::string earlierText = CURMSG().value_or("");
    Popup();
    try {
        Popup(popup);
        work();
    } catch (...) {
        Popup();
        throw;
    }
    Popup();
    if (!earlierText.empty()) Popup({.cText = earlierText});
}

void WaitForLock(const std::function<bool()>& attempt) {
    using Clock = std::chrono::steady_clock;
    const auto succeedsBy = [&](Clock::time_point deadline) {
        for (; Clock::now() < deadline; Sleep(kPauseMilliseconds)) {
            if (attempt()) return true;
        }
        return false;
    };
    if (succeedsBy(Clock::now() + kSilence)) return;
    // This deadline is never reached, so the loop ends only with the lock, and its result needs no
    // look.
    BehindPopup({.cText = "Il sistema \xE8 momentaneamente occupato..."},
                [&] { succeedsBy(Clock::time_point::max()); });
}

}  // namespace ze
