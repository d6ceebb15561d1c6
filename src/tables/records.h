// The records of the selected work area: moving among them, reading, changing and locking them.
//
// A record is visible when it is in the controlling order and its scopes, passes the filter, and
// is not deleted while settings.hideDeleted is on. After the last one comes the end of the file:
// a blank record with the number LASTREC() + 1, which ignores changes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "runtime/expression.h"
#include "runtime/value.h"
#include "tables/field.h"

namespace ze {

// A question about the current record, asked with its area selected. As a filter or a condition it
// may read that area, but not move or change it.
using RecordTest = std::function<bool()>;

int RECNO();
int LASTREC();  // counts every record, visible or not

// Differs from its last answer once this process or another one has changed the table's records or
// made one of its orders anew, so that whoever remembers it can tell with one read whether what
// they saw still holds; also in a table that is open here alone. It may differ where nothing that
// a caller sees has changed. Only a shared table is changed by others, and a station that has one
// open only for reading cannot renew it: an order that such a station makes anew goes unseen
// until the next change of the table.
uint64_t DBVERSION();

// DBBOF is true after an attempt to skip back from the first visible record, which stays current.
// When a move to the top or the bottom finds no record, both are true.
bool DBBOF();
bool DBEOF();

void DBGOTOP();
void DBGOBOTTOM();

// Reaches any record, visible or not. A number that no record has leads to the end of the file.
void DBGOTO(int nRecord);

// Moves by visible records. DBSKIP(0) writes the current record and reads it again.
//
// A skip goes on from the key by which the current record was reached. Where another station has
// given that record another key meanwhile, ORDKEYNO already tells its new place, while the skip
// still starts from the old one, and so may pass records again or leave some out. To go on from
// the new key, go to the record again first, with DBGOTO(RECNO()) or DBSKIP(0).
void DBSKIP(int nRecords = 1);

// Goes to the first visible record that passes the test, or else to the end of the file. The
// search starts at the top or, with `lRest`, at the current record.
bool DBLOCATE(const RecordTest& bFor, bool lRest = false);

// Whether the last move was a DBSEEK or DBLOCATE that succeeded.
bool FOUND();

// Hides the records that fail the test; an empty test hides none. The current record stays. Set
// the filter again when something outside the table changes its answers. It runs under the lock of
// the controlling order's bag, and so must not use that bag through another area.
void DBSETFILTER(RecordTest bFilter);

// Fields count from 1. FIELDPOS ignores case, and answers 0 for an unknown name.
Structure DBSTRUCT();
int FIELDPOS(std::string_view cName);

// A character field comes with its trailing blanks, and a memo as a text.
Value FIELDGET(int nField);
Value FIELDGET(std::string_view cName);
bool DELETED();

// An expression's value on the current record. It can also reach other areas by their aliases.
Value EvaluateInArea(const Expression& expression);
std::vector<Value> EvaluateEachInArea(const Expression& expression);

// Changes reach the files and the open orders with the next move, commit, unlock or close. In a
// shared table they need the record's lock or the file's. A text is cut to the width of its field;
// a number that does not fit, or a value of another type, is an error. Such an error, or one in
// the writing, drops all of the record's pending changes.
void FIELDPUT(int nField, const Value& xValue);
void FIELDPUT(std::string_view cName, const Value& xValue);
void DBDELETE();
void DBRECALL();

// Adds a blank record, goes there and locks it as RLOCK does. When the lock is refused and the
// handler answers that error, nothing is added; see NETERR.
void DBAPPEND();

// Writes the current record and has the system put the area's files on the disk.
void DBCOMMIT();

// Removes every record, memo and key. The table must be open exclusively.
void __DBZAP();

// An area holds one lock at most: the file's, or one record's. Asking for another gives up a record
// lock, whatever the answer; under the file lock, and at the end of the file, RLOCK just succeeds.
// Neither waits, and after a success the record is read afresh.
bool RLOCK();
bool FLOCK();
void DBUNLOCK();

}  // namespace ze
