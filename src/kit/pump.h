// The message pump. An exception that a dispatched message ended with is thrown from here.
#pragma once

#include <functional>

#include "runtime/scope.h"
#include "win32/windows.h"

namespace ze {

// Handles every waiting message, those sent by other threads too. Answers false when the program
// has been asked to quit, and leaves that request in the queue for the loops further out.
bool SYSREFRESH();

// Rests until there is a message or the time is up. False when the time was up.
bool WaitForMessage(DWORD milliseconds);

// Handles messages until the condition holds. A request to quit ends the program.
void STOPUNTIL(const std::function<bool()>& bDone);

// Whether a main window's loop or a modal dialog is running: each holds a LoopScope.
bool LWRUNNING();
ScopedValue<bool> LoopScope();

// The non-modal dialogs to which the pump gives keyboard navigation. There is room for 1500.
bool CANREGDIALOG();
bool REGDIALOG(HWND hDlg);
void UnregisterDialog(HWND hDlg);

}  // namespace ze
