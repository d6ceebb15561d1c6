// The process-wide table of actions bound to key codes. A control looks here before it handles a
// key itself.
#pragma once

#include <functional>

namespace ze {

using KeyHandler = std::function<void()>;

// What is bound to the code; empty when nothing is.
KeyHandler SETKEY(int nKey);

// Binds an action, or with null removes the binding. Answers what was bound before.
KeyHandler SETKEY(int nKey, KeyHandler bAction);

}  // namespace ze
