// A user at the keyboard and the mouse. Input goes through the system's own queue, and each
// function returns once the program has dealt with it.
//
// With non-modal windows, call these straight from the test: they pump messages while they wait.
// With modal ones, call them from the script of Drive.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "win32/windows.h"

namespace ze::user {

// Runs `program` on this thread and `script` on another. The script may read the program's
// variables between its steps; anything that touches windows belongs inside OnGuiThread.
// When a wait runs out, the test fails and the program's loops are told to quit.
void Drive(const std::function<void()>& program, const std::function<void()>& script);

void OnGuiThread(const std::function<void()>& action);

// `condition` is evaluated on the windows' thread. Throws when it does not come true in time.
void WaitUntil(const std::function<bool()>& condition, const std::string& what);

// Until no input, posted message or paint is pending.
void Settle();

// The window manager follows each change of the active window with one of its own, some time later.
// Until then the window may still move, or lose the focus and with it a click.
void AwaitWindowManager(HWND hWndActive);

// Waits until a visible top-level window whose title begins so is the active one.
HWND AwaitWindow(const std::string& title);

// What a message box says.
std::string BoxText(HWND box);

// Waits for a message box, presses one of its buttons, and answers the box's text.
std::string AnswerBox(const std::string& title, int nButtonId = IDOK);

// The window that has the keyboard.
HWND Focus();

void Press(int nVirtualKey, int nModifierKey = 0);
void Type(std::string_view text);

// Positions are in client pixels; without one, the middle of the window.
void Hover(HWND hWnd, std::optional<POINT> at = {});
void Click(HWND hWnd, std::optional<POINT> at = {});
void RightClick(HWND hWnd, std::optional<POINT> at = {});
void DoubleClick(HWND hWnd, std::optional<POINT> at = {});
void Drag(HWND hWnd, POINT from, POINT to);

// Drags the thumb of the window's own bar SB_VERT or SB_HORZ; 0 and 1 are the two ends.
void DragThumb(HWND hWnd, int nBar, double fraction);
void TurnWheel(HWND hWnd, int notchesAway);

}  // namespace ze::user
