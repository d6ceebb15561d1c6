// The process-wide table of actions bound to key codes. A control looks here before it handles a
// key itself.
#pragma once

#include <functional>

#include "runtime/scope.h"

namespace ze {

using KeyHandler = std::function<void()>;

// What is bound to the code; empty when nothing is.
KeyHandler SETKEY(int nKey);

// Binds an action, or with null removes the binding. Answers what was bound before.
KeyHandler SETKEY(int nKey, KeyHandler bAction);

// Binds an action for as long as it lives, and then puts back what was bound before.
class [[nodiscard]] KeyBinding : Pinned {
public:
    KeyBinding(int nKey, KeyHandler bAction)
        : key_(nKey), previous_(SETKEY(nKey, std::move(bAction))) {}
    ~KeyBinding() { SETKEY(key_, std::move(previous_)); }

private:
    int key_;
    KeyHandler previous_;
};

}  // namespace ze
