/*
 * Works on the selected area and puts back what it had to move. DELREC asks the user and leaves
 * the deletion to DBDEL; NEXTCODE, TOTREC and DBZAP note the order, record or scopes first,
 * because these belong to the area and would otherwise stay changed for the caller.
 */
#include "data/table_records.h"

#include <cmath>

#include "data/bags.h"
#include "data/table_access.h"
#include "runtime/numbers.h"
#include "services/drives.h"
#include "services/messages.h"

namespace ze {
namespace {

constexpr char kCodeField[] = "CODICE";
constexpr int kCodeWidth = 10;
constexpr double kCodeCount = 1e10;

double LastCode() {
    // NEXTCODE has selected order 0, so this finds the last code in record order, which need not
    // be the highest.
    DBGOBOTTOM();
    while (EMPTY(FIELDGET(kCodeField)) && !DBBOF()) DBSKIP(-1);
    const Value code = FIELDGET(kCodeField);
    return code.IsText() ? VAL(code.AsText()) : code.AsDouble();
}

}  // namespace

void DBDEL(bool lCommit) {
    if (DBEOF()) return;
    DBLOCK(false);
    const int doomed = RECNO();
    DBSKIP();
    const int following = RECNO();

    // Not by skipping back: if another station has just deleted the record, that would lead to
    // its neighbour.
    DBGOTO(doomed);
    DBDELETE();
    if (lCommit) {
        DBCOMMIT();
        DBSKIP(0);
    }
    DBGOTO(following);
    DBUNLOCK();
}

bool DELREC() {
    if (DBEOF()) {
        TONE(440, 1);
        return false;
    }
    const int area = SELECT();
    if (!POPMSG("Confermi la cancellazione?", MsgKind::kOkCancel) || ISPROTECTED(DriveOf()))
        return false;
    // The message may have let other code select another area, and DBDEL works on whichever is
    // selected.
    DBSELECTAREA(area);
    DBDEL();
    return true;
}

void DBZAP() {
    const BagList bags = ORDLIST();
    const int order = INDEXORD();
    const Scopes scopes;
    __DBZAP();
    ORDLISTCLEAR();
    ORDLIST(bags);
    ORDSETFOCUS(order);
    scopes.Apply();
    DBGOTOP();
}

std::string NEXTCODE(bool lLock) {
    const int record = RECNO();
    if (lLock) DBLOCK(false);
    const int order = ORDSETFOCUS(0);
    const double last = LastCode();
    ORDSETFOCUS(order);
    DBGOTO(record);
    lLock ? DBLOCK(true) : DBUNLOCK();
    // The remainder keeps the code within ten digits: after 9999999999 comes 0, not an eleventh
    // digit.
    return STR(std::fmod(last + 1, kCodeCount), kCodeWidth);
}

int TOTREC(bool lFirstOrder) {
    if (!lFirstOrder) return ORDKEYCOUNT();
    const Scopes scopes;
    const int order = ORDSETFOCUS(1);
    // The scopes were taken from the controlling order and are now laid on order 1, so that both
    // are counted over the same range.
    scopes.Apply();
    const int count = ORDKEYCOUNT();
    ORDSETFOCUS(order);
    return count;
}

}  // namespace ze
