/*
 * Feeds made-up keys and mouse moves to the system and waits until the windows' thread has dealt
 * with them. Drive runs a script on a second thread while the program holds the first; work on
 * windows is sent to a hidden agent window, whose procedure runs it on the windows' thread.
 * WaitUntil polls its condition that way, and Settle builds on it with a timer. Input functions
 * finish with Settle, so a script's next step starts from a quiet program.
 */
#include "support/user.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "kit/callback.h"
#include "kit/pump.h"
#include "kit/window_handles.h"
#include "runtime/text.h"

namespace ze::user {
namespace {

constexpr ULONGLONG kPatience = 30'000;
constexpr UINT kMsgRun = WM_APP;

// Set during static initialization, so the thread that starts the program counts as the windows'
// thread.
const DWORD guiThread = GetCurrentThreadId();
bool timerHasFired = false;

LRESULT CALLBACK AgentProcedure(HWND hWnd, UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
    if (nMsg == kMsgRun) {
        // The sender waits inside SendMessage until this returns, so the pointer to its function
        // stays valid.
        RunCallback(*reinterpret_cast<const std::function<void()>*>(nLParam));
    } else if (nMsg == WM_TIMER) {
        // A window timer repeats until it is killed; one tick is enough for Settle.
        KillTimer(hWnd, nWParam);
        timerHasFired = true;
    }
    return DefWindowProcA(hWnd, nMsg, nWParam, nLParam);
}

// The script's foothold on the windows' thread. It must first be asked for from there.
HWND Agent() {
    static const HWND agent = [] {
        const WNDCLASSA windowClass{.lpfnWndProc = AgentProcedure, .lpszClassName = "UserAgent"};
        RegisterClassA(&windowClass);
        return CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE,
                               nullptr, nullptr, nullptr);
    }();
    return agent;
}

// Wine announces the window manager's activations with WM_MOUSEACTIVATE.
HWND activatedByManager = nullptr;

LRESULT CALLBACK WatchActivations(int nCode, WPARAM nWParam, LPARAM nLParam) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(nLParam);
    if (sent->message == WM_MOUSEACTIVATE)
        activatedByManager = reinterpret_cast<HWND>(sent->wParam);
    return CallNextHookEx(nullptr, nCode, nWParam, nLParam);
}

const HHOOK watch = SetWindowsHookExA(WH_CALLWNDPROC, WatchActivations, nullptr, guiThread);

bool IsGuiThread() { return GetCurrentThreadId() == guiThread; }

void Key(int nVirtualKey, DWORD flags) {
    // Zero means no modifier, so Press can hand its argument on unchecked.
    if (nVirtualKey == 0) return;
    // These keys share scan codes with the numeric keypad, and the extended flag tells them apart.
    if (nVirtualKey >= VK_PRIOR && nVirtualKey <= VK_DELETE) flags |= KEYEVENTF_EXTENDEDKEY;
    keybd_event(static_cast<BYTE>(nVirtualKey),
                static_cast<BYTE>(MapVirtualKeyA(nVirtualKey, MAPVK_VK_TO_VSC)), flags, 0);
}

void Mouse(std::initializer_list<DWORD> events, int data = 0) {
    for (const DWORD event : events) mouse_event(event, 0, 0, data, 0);
    Settle();
}

void MoveMouse(HWND hWnd, std::optional<POINT> at) {
    RECT client{};
    GetClientRect(hWnd, &client);
    POINT point = at.value_or(POINT{client.right / 2, client.bottom / 2});
    ClientToScreen(hWnd, &point);
    SetCursorPos(point.x, point.y);
    mouse_event(MOUSEEVENTF_MOVE, 0, 0, 0, 0);
}

// Two clicks count as one double click only if they come within this time.
void ExpectDoubleClick(bool expected) { SetDoubleClickTime(expected ? 5000 : 1); }

}  // namespace

void Drive(const std::function<void()>& program, const std::function<void()>& script) {
    // A window belongs to the thread that creates it, so the agent is made here before the
    // script's thread can ask for it.
    Agent();
    std::atomic<bool> programEnded = false;
    std::atomic<bool> scriptEnded = false;
    std::thread user([&] {
        try {
            script();
            WaitUntil([&] { return programEnded.load(); }, "the program to end");
        } catch (const std::exception& failure) {
            ADD_FAILURE() << failure.what();
            PostThreadMessageA(guiThread, WM_QUIT, 0, 0);
        }
        scriptEnded = true;
    });
    const AtExit join([&] {
        programEnded = true;
        // The script may still be sending to the agent, and SendMessage returns only if this
        // thread looks at its messages. Joining without this loop could leave both threads waiting
        // for each other.
        for (MSG message; !scriptEnded; WaitForMessage(5)) {
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        }
        user.join();
    });
    program();
}

void OnGuiThread(const std::function<void()>& action) {
    if (IsGuiThread()) return action();
    SendMessageA(Agent(), kMsgRun, 0, reinterpret_cast<LPARAM>(&action));
}

void WaitUntil(const std::function<bool()>& condition, const std::string& what) {
    const ULONGLONG deadline = GetTickCount64() + kPatience;
    for (bool holds = false;; WaitForMessage(2)) {
        // On the windows' own thread nobody else pumps messages during the wait.
        if (IsGuiThread()) SYSREFRESH();
        OnGuiThread([&] { holds = condition(); });
        if (holds) return;
        if (GetTickCount64() > deadline) throw std::runtime_error("gave up waiting for " + what);
    }
}

// A timer's message is made only when the queue has nothing else to give.
void Settle() {
    OnGuiThread([] {
        timerHasFired = false;
        SetTimer(Agent(), 1, USER_TIMER_MINIMUM, nullptr);
    });
    WaitUntil([] { return timerHasFired; }, "the message queue to run dry");
}

// There is no announcement for a window that was still disabled when its turn came.
void AwaitWindowManager(HWND hWndActive) {
    const ULONGLONG deadline = GetTickCount64() + kPatience / 10;
    // Past the deadline, 3 seconds, the condition counts as met: a missing announcement costs time
    // but throws nothing.
    WaitUntil([&] { return activatedByManager == hWndActive || GetTickCount64() > deadline; },
              "the window manager");
    Settle();
}

HWND AwaitWindow(const std::string& title) {
    HWND window = nullptr;
    WaitUntil(
        [&] {
            // GetActiveWindow answers for the calling thread alone, which is why this has to run
            // as a condition of WaitUntil.
            window = GetActiveWindow();
            return IsWindowVisible(window) && window == GetForegroundWindow() &&
                   WindowText(window).starts_with(title);
        },
        "the window \"" + title + "\"");
    AwaitWindowManager(window);
    return window;
}

std::string BoxText(HWND box) {
    std::string text;
    for (const HWND child : Children(box)) {
        if (WindowClassName(child) == "STATIC") text += WindowText(child);
    }
    return text;
}

std::string AnswerBox(const std::string& title, int nButtonId) {
    const HWND box = AwaitWindow(title);
    std::string text = BoxText(box);
    Click(GetDlgItem(box, nButtonId));
    WaitUntil([&] { return !IsWindow(box); }, "the message box to close");
    return text;
}

HWND Focus() {
    // GetFocus would know only the calling thread's focus; this also works from the script.
    GUITHREADINFO info{.cbSize = sizeof info};
    GetGUIThreadInfo(guiThread, &info);
    return info.hwndFocus;
}

void Press(int nVirtualKey, int nModifierKey) {
    Key(nModifierKey, 0);
    Key(nVirtualKey, 0);
    Key(nVirtualKey, KEYEVENTF_KEYUP);
    Key(nModifierKey, KEYEVENTF_KEYUP);
    Settle();
}

void Type(std::string_view text) {
    for (const char c : text) {
        // The low byte is the key, and bit 0 of the high byte asks for Shift: 'A' gives 0x41 with
        // Shift, 'a' the same key without.
        const SHORT key = VkKeyScanA(c);
        Press(LOBYTE(key), HIBYTE(key) & 1 ? VK_SHIFT : 0);
    }
}

void Hover(HWND hWnd, std::optional<POINT> at) {
    MoveMouse(hWnd, at);
    Settle();
}

void Click(HWND hWnd, std::optional<POINT> at) {
    ExpectDoubleClick(false);
    Hover(hWnd, at);
    Mouse({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
}

void RightClick(HWND hWnd, std::optional<POINT> at) {
    ExpectDoubleClick(false);
    Hover(hWnd, at);
    Mouse({MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP});
}

void DoubleClick(HWND hWnd, std::optional<POINT> at) {
    Click(hWnd, at);
    // Click has just set the time to 1 ms, so it is raised here, before the second press is
    // judged.
    ExpectDoubleClick(true);
    Mouse({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
}

// Queued as a whole: a scroll bar follows the mouse in a loop of its own until the release.
void Drag(HWND hWnd, POINT from, POINT to) {
    ExpectDoubleClick(false);
    Hover(hWnd, from);
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    MoveMouse(hWnd, to);
    Mouse({MOUSEEVENTF_LEFTUP});
}

void DragThumb(HWND hWnd, int nBar, double fraction) {
    const bool vertical = nBar == SB_VERT;
    SCROLLBARINFO bar{.cbSize = sizeof bar};
    GetScrollBarInfo(hWnd, vertical ? OBJID_VSCROLL : OBJID_HSCROLL, &bar);
    const bool absent = bar.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE);
    if (absent || bar.xyThumbTop == 0) return;

    RECT client{};
    GetClientRect(hWnd, &client);
    const auto along = [&](int offset) {
        // The bar lies outside the client area, so the pointer goes 5 pixels past its edge.
        constexpr int kInset = 5;
        return vertical ? POINT{client.right + kInset, offset}
                        : POINT{offset, client.bottom + kInset};
    };
    const int length = vertical ? client.bottom : client.right;
    // Grips the thumb 2 pixels after its start; with a client height of 400, a fraction of 0.5
    // releases it at 200.
    Drag(hWnd, along(bar.xyThumbTop + 2), along(static_cast<int>(fraction * length)));
}

void TurnWheel(HWND hWnd, int notchesAway) {
    Hover(hWnd);
    // Positive turns away from the user: -2 gives -240.
    Mouse({MOUSEEVENTF_WHEEL}, notchesAway * WHEEL_DELTA);
}

}  // namespace ze::user
