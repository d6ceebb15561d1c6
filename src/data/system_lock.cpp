#include "data/system_lock.h"

#include "data/table_access.h"
#include "data/table_files.h"
#include "runtime/errors.h"
#include "services/error_handler.h"
#include "services/user_session.h"

namespace ze {
namespace {

constexpr char kLocalLockTable[] = "NET";

// The final dot keeps the engine from adding an extension.
std::string LockTable() {
    return std::string(FILE(kFixedLockTable) ? kFixedLockTable : kLocalLockTable) + '.';
}

}  // namespace

void SCREATE() {
    if (FILE(kLocalLockTable) || FILE(kFixedLockTable)) return;
    const bool created = Recover([] {
        DBGEN(LockTable(), {{"LOCK", FieldType::kCharacter, 1}});
        DBOPEN({.cFile = LockTable(), .lShared = true});
        DBAPP();
        DBCLOSE();
    });
    if (!created) EndProgram();
}

void SLOCK() {
    if (!userSession.IsOpen()) return;
    const AreaScope inLockArea{kSystemLockArea};
    if (!USED()) DBOPEN({.cFile = LockTable(), .lShared = true});

    // A table whose creation was cut short has no record, and a record lock on it excludes nobody.
    DBLOCK(!DBEOF());
}

}  // namespace ze
