/*
 * Fail goes through Raise, so an installed handler may run first; if it returns, its answer gives
 * way to Abandon.
 */
#include "runtime/errors.h"

namespace ze {

Value Raise(ErrorRecord error, std::source_location where) {
    if (error.where.line() == 0) error.where = where;
    if (!errorHandler || deferErrors) throw error;
    return errorHandler(error);
}

void Fail(ErrorRecord error, std::source_location where) {
    Raise(std::move(error), where);
    throw Abandon{};
}

}  // namespace ze
