/*
 * Looks up and swaps actions in one map; unbinding leaves an empty entry, which reads the same as
 * no entry.
 */
#include "runtime/key_handlers.h"

#include <map>
#include <utility>

namespace ze {
namespace {

std::map<int, KeyHandler> handlers;

}  // namespace

KeyHandler SETKEY(int nKey) {
    const auto found = handlers.find(nKey);
    return found != handlers.end() ? found->second : nullptr;
}

KeyHandler SETKEY(int nKey, KeyHandler bAction) {
    return std::exchange(handlers[nKey], std::move(bAction));
}

}  // namespace ze
