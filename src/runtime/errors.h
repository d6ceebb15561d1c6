// Run-time errors, and the two ways in which an operation ends early.
//
// Whoever meets an error describes it in an ErrorRecord and hands it to the process's one
// handler. The handler answers a substitute result, abandons the operation, or ends the program.
// It may show a message, and so run any window procedure: raise errors only with data in order.
#pragma once

#include <functional>
#include <optional>
#include <source_location>
#include <string>

#include "runtime/value.h"

namespace ze {

// The general kinds of error, for ErrorRecord::genCode.
inline constexpr int kErrorArgument = 1;
inline constexpr int kErrorOverflow = 3;
inline constexpr int kErrorZeroDivide = 5;
inline constexpr int kErrorSyntax = 7;
inline constexpr int kErrorUnknownName = 14;
inline constexpr int kErrorCreate = 20;
inline constexpr int kErrorOpen = 21;
inline constexpr int kErrorRead = 23;
inline constexpr int kErrorWrite = 24;
inline constexpr int kErrorCorruption = 32;
inline constexpr int kErrorAppendLock = 40;

// The values of ErrorRecord::subCode that have a meaning for the handler.
inline constexpr int kSubCodeCorruption = 1012;
inline constexpr int kSubCodeDiskFull = 2016;

struct ErrorRecord {
    int genCode = 0;
    std::optional<int> subCode;
    int osCode = 0;  // of the failed file operation; see file_system.h
    std::string fileName;
    bool canDefault = false;  // the operation can go on when the handler answers false
    int severity = 2;         // above 1 is an error, otherwise a warning
    std::optional<std::string> subSystem;
    std::optional<std::string> description;
    std::string operation;
    std::source_location where;  // Raise and Fail fill this in when it is left out
};

// Thrown to give up the current operation; caught by the nearest Recover.
struct Abandon {};

// Thrown to end the program in order; caught only where the program started.
struct Quit {};

// While no handler is installed, the record itself is thrown.
using ErrorHandler = std::function<Value(const ErrorRecord&)>;
inline ErrorHandler errorHandler;

// The same holds while this is set: by code whose data is not in order, and that catches the record
// to raise it again once it is.
inline bool deferErrors = false;

// Answers what the handler answers, if it returns at all.
Value Raise(ErrorRecord error, std::source_location where = std::source_location::current());

// For errors that leave no way on: abandons the operation even if the handler returns.
[[noreturn]] void Fail(ErrorRecord error,
                       std::source_location where = std::source_location::current());

// A recovery point. Answers false when the operation was abandoned.
template <std::invocable Operation>
bool Recover(Operation&& operation) {
    try {
        operation();
        return true;
    } catch (const Abandon&) {
        return false;
    }
}

}  // namespace ze
