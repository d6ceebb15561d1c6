// What the library does about a run-time error.
#pragma once

#include <string>
#include <string_view>

#include "runtime/errors.h"

namespace ze {

// Makes DEFERROR the error handler of the process.
void ERRORSYS();

// A disk or file error is explained to the user and abandons the operation. A division by zero
// gives 0. A table in use elsewhere, or a refused append lock, sets NETERR and gives false. Any
// other error is shown in full, with the offer to mail it, and ends the program.
Value DEFERROR(const ErrorRecord& oErr);

// "Error BASE/1081  Argument error: +;Function: Add  Line: 12", where ";" starts a new line.
std::string ERRORMESSAGE(const ErrorRecord& oErr);

// The "mailto:" address that opens a new message holding the error text.
std::string ErrorReportAddress(std::string_view program, std::string_view errorText);

// Posts the quit message and unwinds to the program's start, which shuts down in order.
[[noreturn]] void EndProgram();

}  // namespace ze
