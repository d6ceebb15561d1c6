// The state of the keyboard.
#pragma once

#include "win32/windows.h"

namespace ze {

// Whether the key is physically down now, whichever window has the keyboard.
inline bool GETASYNCKEYSTATE(int nVirtualKey) {
    return (GetAsyncKeyState(nVirtualKey) & 0xFF00) != 0;
}

// Whether the key was down, or toggled on, when the message being handled was made.
inline bool IsKeyDown(int nVirtualKey) { return GetKeyState(nVirtualKey) < 0; }
inline bool GETKEYTOGGLE(int nVirtualKey) { return (GetKeyState(nVirtualKey) & 1) != 0; }

}  // namespace ze
