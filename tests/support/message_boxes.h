// A user who reads and answers this thread's message boxes.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kit/callback.h"
#include "kit/window.h"
#include "kit/window_handles.h"
#include "runtime/scope.h"
#include "support/user.h"

namespace ze {

// While one exists, every message box is noted and answered as soon as it is on the screen. Any
// other dialog that is not the kit's would be taken for one.
class MessageBoxes : Pinned {
public:
    struct Box {
        std::string title;
        std::string text;
        std::vector<int> buttons;
        int defaultButton = 0;
        HWND owner = nullptr;
    };

    MessageBoxes() = default;
    ~MessageBoxes() { KillTimer(nullptr, timer_); }

    // The texts shown since the last call.
    std::vector<std::string> TakeTexts() {
        std::vector<std::string> texts;
        for (const Box& box : std::exchange(shown, {})) texts.push_back(box.text);
        return texts;
    }

    std::vector<Box> shown;
    std::deque<int> answers;            // the buttons to press; without one, the default button
    std::function<void(HWND)> whileUp;  // runs before each answer

private:
    static bool IsWaitingBox(HWND window) {
        return IsWindowVisible(window) && WindowClassName(window) == "#32770" &&
               !WindowOf(window) && !GetPropA(window, kSeen);
    }

    // Like any callback, it leaves alone an exception that is on its way out of the box.
    static void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD) {
        RunCallback([] {
            for (HWND window = GetTopWindow(nullptr); window;
                 window = GetWindow(window, GW_HWNDNEXT)) {
                if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) continue;
                if (IsWaitingBox(window)) return current_->Answer(window);
            }
            current_->KeepOwnerActive();
        });
    }

    // Windows always activates the owner of a box that has closed. A window manager that lags
    // behind may take that activation away again. Once the program has turned to another window, or
    // disabled this one, a lost activation is its own doing and must show.
    void KeepOwnerActive() {
        if (IsWindow(lastBox_)) return;
        const HWND active = GetActiveWindow();
        if (!IsWindowEnabled(lastOwner_) || (active && active != lastOwner_)) lastOwner_ = nullptr;
        if (!active && IsWindowVisible(lastOwner_)) SetForegroundWindow(lastOwner_);
    }

    void Answer(HWND window) {
        SetPropA(window, kSeen, window);
        Box box{.title = WindowText(window),
                .text = user::BoxText(window),
                .owner = GetWindow(window, GW_OWNER)};
        for (const int id : {IDOK, IDYES, IDNO, IDCANCEL}) {
            const HWND button = GetDlgItem(window, id);
            if (!IsWindowVisible(button)) continue;
            if (box.buttons.empty() || GetWindowLongA(button, GWL_STYLE) & BS_DEFPUSHBUTTON)
                box.defaultButton = id;
            box.buttons.push_back(id);
        }
        shown.push_back(box);
        lastBox_ = window;
        lastOwner_ = box.owner;
        if (whileUp) whileUp(window);

        PostMessageA(window, WM_COMMAND, answers.empty() ? box.defaultButton : answers.front(), 0);
        if (!answers.empty()) answers.pop_front();
    }

    static constexpr char kSeen[] = "MessageBoxes";
    static inline MessageBoxes* current_ = nullptr;

    HWND lastBox_ = nullptr;
    HWND lastOwner_ = nullptr;
    ScopedValue<MessageBoxes*> asCurrent_{current_, this};
    UINT_PTR timer_ = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, Look);
};

}  // namespace ze
