/*
 * Turns each failure of the kit into a call of Fail, with a fixed subcode from 1 to 4 and the
 * detail as the operation. `where` is handed on unchanged, so that the error names the caller's
 * place and not a line in here.
 */
#include "kit/kit_errors.h"

#include "kit/window.h"
#include "runtime/errors.h"
#include "runtime/text.h"

namespace ze {
namespace {

[[noreturn]] void FailInKit(int code, const char* description, std::string operation, Where where) {
    Fail({.subCode = code,
          .subSystem = "Kit",
          .description = description,
          .operation = std::move(operation)},
         where);
}

// Pads on the left to six places, so 42 becomes four spaces and "42" after the "No: ".
std::string Numbered(int nId) { return "No: " + PADL(std::to_string(nId), 6); }

}  // namespace

void FailOnMissingId(int nId, Where where) { FailInKit(1, "Non defined Id", Numbered(nId), where); }

void FailOnDuplicateId(int nId, Where where) {
    FailInKit(2, "Duplicated Id", Numbered(nId), where);
}

void FailToCreateDialog(const std::string& what, Where where) {
    FailInKit(3, "Cannot create Dialog Box", "\r\n" + std::string(22, ' ') + what, where);
}

void FailToCreate(const TWindow& window, Where where) {
    FailInKit(4, "Cannot create window", window.ClassName(), where);
}

}  // namespace ze
