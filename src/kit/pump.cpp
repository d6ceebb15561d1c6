/*
 * Fetches the thread's messages and offers each to the registered dialog around its window before
 * the normal dispatch. An exception parked during a handler is rethrown by SYSREFRESH, once the
 * system's code has returned. STOPUNTIL alternates between resting and emptying the queue, and
 * tests its condition before the first rest.
 */
#include "kit/pump.h"

#include <set>

#include "kit/callback.h"
#include "runtime/errors.h"

namespace ze {
namespace {

constexpr size_t kMaxDialogs = 1500;

std::set<HWND> dialogs;
bool loopRunning = false;

// The innermost registered dialog that is, or holds, this window.
HWND DialogAround(HWND window) {
    if (dialogs.empty()) return nullptr;
    while (window && !dialogs.contains(window)) window = GetAncestor(window, GA_PARENT);
    return window;
}

void Dispatch(MSG& message) {
    const HWND dialog = DialogAround(message.hwnd);
    // An accepted message has already been translated and dispatched, so going on would deliver it
    // twice.
    if (dialog && IsDialogMessageA(dialog, &message)) return;
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

}  // namespace

bool SYSREFRESH() {
    for (;;) {
        MSG message;
        const bool found = PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);
        const bool quit = found && message.message == WM_QUIT;
        if (quit) {
            // PM_REMOVE took the request out of the queue, so it is posted again with the same
            // exit code.
            PostQuitMessage(static_cast<int>(message.wParam));
        } else if (found) {
            Dispatch(message);
        }
        // Needed even when no message was found: PeekMessageA itself delivers messages sent by
        // other threads, and their handlers may have parked an exception.
        RethrowParked();
        if (quit || !found) return !quit;
    }
}

bool WaitForMessage(DWORD milliseconds) {
    // MWMO_INPUTAVAILABLE also wakes for input that was seen earlier but is still queued.
    return MsgWaitForMultipleObjectsEx(0, nullptr, milliseconds, QS_ALLINPUT,
                                       MWMO_INPUTAVAILABLE) != WAIT_TIMEOUT;
}

void STOPUNTIL(const std::function<bool()>& bDone) {
    while (!bDone()) {
        WaitForMessage(INFINITE);
        if (!SYSREFRESH()) throw Quit{};
    }
}

bool LWRUNNING() { return loopRunning; }

ScopedValue<bool> LoopScope() { return {loopRunning, true}; }

bool CANREGDIALOG() { return dialogs.size() < kMaxDialogs; }

bool REGDIALOG(HWND hDlg) {
    if (!CANREGDIALOG()) return false;
    dialogs.insert(hDlg);
    return true;
}

void UnregisterDialog(HWND hDlg) { dialogs.erase(hDlg); }

}  // namespace ze
