// What the public functions stand on: the selected area, and the one place where the engine's
// errors reach the error handler.
//
// The handler shows messages, during which any window may use any table. So errors are deferred
// while the engine works, also those of expressions and of a caller's functions, and are raised
// only when every lock of the operation is released.
#pragma once

#include <stdexcept>

#include "tables/faults.h"
#include "tables/open_table.h"

namespace ze::tables {

// Null when the selected area is empty.
OpenTable* SelectedTable();

// The selected table, to be changed: an error when there is none, or when the call comes from
// inside one of its own keys or conditions.
OpenTable& TableToChange();

// The same, with the current record's changes written.
OpenTable& SettledTable();

template <std::invocable Operation>
auto Guarded(Operation operation, std::source_location where = std::source_location::current()) {
    ErrorRecord error;
    try {
        const ScopedValue deferred{deferErrors, true};
        return operation();
    } catch (ErrorRecord& caught) {
        error = std::move(caught);
    } catch (const std::bad_alloc&) {
        error = UsageError(kOutOfMemory);
    } catch (const std::length_error&) {  // the same, when it exceeds even the address space
        error = UsageError(kOutOfMemory);
    }
    Fail(std::move(error), where);
}

// Answers a question about the selected table, or the type's default when there is none.
template <std::invocable<OpenTable&> Question>
auto Ask(Question question, std::source_location where = std::source_location::current()) {
    using Answer = std::invoke_result_t<Question, OpenTable&>;
    OpenTable* const open = SelectedTable();
    return open ? Guarded([&] { return question(*open); }, where) : Answer{};
}

// Clears NETERR. When the operation meets that fault, the handler may answer it and so let the
// caller go on.
void GuardedOrRefused(const Fault& refusal, const std::function<void()>& operation,
                      std::source_location where = std::source_location::current());

}  // namespace ze::tables
