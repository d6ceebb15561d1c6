// Waiting for another station. The selected work area is the same after each of these, whatever
// the window procedures that ran meanwhile have selected.
#pragma once

#include <functional>

#include "services/messages.h"

namespace ze {

// Opens or closes the wait popup, as POPMSG does.
void Popup(const WaitArgs& args = {});

// Makes attempts, with a short pause after each, until one succeeds. Window messages are handled
// during the pauses, and a request to quit ends the program.
void Persist(const std::function<bool()>& attempt);

// Does the work behind a wait popup, which keeps the active window disabled and closes however the
// work ends. Unless it is abandoned, a text popup that was open before comes back.
void BehindPopup(const WaitArgs& popup, const std::function<void()>& work);

// Makes attempts at a lock until one succeeds: silently for three seconds, then behind a popup.
// No message is handled between the attempts, so nothing can move away from the record meanwhile.
void WaitForLock(const std::function<bool()>& attempt);

}  // namespace ze
