#include "data/edit_in_grid.h"

#include "browse/grid.h"
#include "data/table_access.h"
#include "data/table_records.h"
#include "services/drives.h"
#include "tables/records.h"

namespace ze {
namespace {

void CommitAndUnlock() {
    DBCOMMIT();
    DBSKIP(0);
    DBUNLOCK();
}

// A long wait for the lock opens a popup, and a grid that is painted meanwhile leaves a record
// that it cannot show.
void LockOn(int record, bool lRecord) {
    do {
        DBGOTO(record);
        DBLOCK(lRecord);
    } while (RECNO() != record);
}

}  // namespace

bool EDCOL(TWBrowse& oBrw, bool lAppend, const std::optional<std::string>& cPicture) {
    const std::string drive = DriveOf();
    if (lAppend) {
        if (ISPROTECTED(drive) || ISFULL(drive)) return false;
        DBAPP();
        CommitAndUnlock();
    } else if (DBEOF()) {
        return false;
    }

    // The grid leaves a record that it cannot show: a blank one outside the scope, or one that
    // another station deletes meanwhile. Its neighbour must not be written or deleted for it.
    // Without a new record, the text belongs to the one that the editor was opened on, after the
    // grid had followed the other stations; the editor leaves the table there.
    const int area = SELECT();
    int record = RECNO();
    if (lAppend) STABILIZE(oBrw);
    const std::optional<std::string> text = oBrw.EditColumn(cPicture);
    DBSELECTAREA(area);  // other windows have had their turn meanwhile
    if (!lAppend) record = RECNO();
    DBGOTO(record);

    if (text && FIELDGET(1) == Value(*text)) return true;
    if ((text || lAppend) && ISPROTECTED(drive)) return false;
    if (text) {
        LockOn(record, true);
        DBRECALL();
        FIELDPUT(1, *text);
        CommitAndUnlock();
    } else if (lAppend) {
        LockOn(record, false);
        DBDEL();
    }
    STABILIZE(oBrw);
    return text.has_value();
}

}  // namespace ze
