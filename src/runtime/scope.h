// Guards that undo something when a scope is left, also by an abandon.
#pragma once

#include <utility>

namespace ze {

// Base of everything that stands for a scope or an identity.
class Pinned {
public:
    Pinned(const Pinned&) = delete;
    Pinned& operator=(const Pinned&) = delete;

protected:
    Pinned() = default;
    ~Pinned() = default;
};

// Runs an action at the end of the scope. The action must not throw.
template <class Action>
class [[nodiscard]] AtExit : Pinned {
public:
    explicit AtExit(Action action) : action_(std::move(action)) {}
    ~AtExit() { action_(); }

private:
    Action action_;
};

// Gives a variable another value until the end of the scope.
template <class T>
class [[nodiscard]] ScopedValue : Pinned {
public:
    ScopedValue(T& variable, std::type_identity_t<T> value)
        : variable_(variable), previous_(std::exchange(variable, std::move(value))) {}
    ~ScopedValue() { variable_ = std::move(previous_); }

private:
    T& variable_;
    T previous_;
};

}  // namespace ze
