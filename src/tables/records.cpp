/*
 * Carries out the record calls on the selected area's open table. Plain questions go through Ask,
 * which hands its function the table; operations run inside Guarded or GuardedOrRefused and fetch
 * the table themselves, through SettledTable or TableToChange. Field numbers count from 1 out here
 * and from 0 in the layout, with IndexOf and FIELDPOS converting between them.
 */
#include "tables/records.h"

#include "runtime/text.h"
#include "tables/boundary.h"

namespace ze {

using namespace tables;

namespace {

// Throws for 0, negative numbers and those past the last field, so it has to be called inside Ask
// or Guarded.
size_t IndexOf(const OpenTable& open, int nField) {
    if (nField < 1 || nField > std::ssize(open.table.layout().fields()))
        throw UsageError(kUnknownField, std::to_string(nField));
    return nField - 1;
}

int FieldNamed(std::string_view cName) {
    const int nField = FIELDPOS(cName);
    // This runs outside Ask and Guarded, so the error is handed to Fail instead of being thrown.
    if (nField == 0) Fail(UsageError(kUnknownField, cName));
    return nField;
}

ExpressionContext SelectedContext() {
    OpenTable* const open = SelectedTable();
    // Without an open table the context is made from a null record, so that is no error at this
    // point.
    return ContextOf(open ? &open->record : nullptr);
}

}  // namespace

int RECNO() {
    return Ask([](OpenTable& open) { return static_cast<int>(open.record.RecordNumber()); });
}

int LASTREC() {
    // Count reads a shared table's header again, so records appended by other stations are
    // included.
    return Ask([](OpenTable& open) { return static_cast<int>(open.table.Count()); });
}

uint64_t DBVERSION() {
    return Ask([](OpenTable& open) { return open.table.Version().stamp; });
}

bool DBBOF() {
    return Ask([](OpenTable& open) { return open.record.IsBof(); });
}

bool DBEOF() {
    return Ask([](OpenTable& open) { return open.record.IsEof(); });
}

void DBGOTOP() {
    Guarded([] { SettledTable().navigator.GoToFirst(Direction::kForward); });
}

void DBGOBOTTOM() {
    // Seen backward, the first visible record is the last one.
    Guarded([] { SettledTable().navigator.GoToFirst(Direction::kBackward); });
}

void DBGOTO(int nRecord) {
    // A negative number becomes 0, which no record has, and so leads to the end of the file.
    Guarded([&] { SettledTable().navigator.GoTo(std::max(nRecord, 0)); });
}

void DBSKIP(int nRecords) {
    Guarded([&] { SettledTable().navigator.Skip(nRecords); });
}

// The test runs between the engine's operations, so it is free to do anything.
bool DBLOCATE(const RecordTest& bFor, bool lRest) {
    if (lRest) {
        // DBGOTO may have left a hidden record current; a visible one stays and is itself tested
        // first.
        Guarded([] { SettledTable().navigator.SkipIfHidden(); });
    } else {
        DBGOTOP();
    }
    while (!DBEOF() && !bFor()) DBSKIP();
    // Comes after the last move, since FOUND speaks of that move only. The loop asks DBEOF before
    // the test, so the blank record at the end is never tested and ending there means not found.
    Guarded([] { TableToChange().navigator.SetFound(!DBEOF()); });
    return FOUND();
}

bool FOUND() {
    return Ask([](OpenTable& open) { return open.navigator.found(); });
}

void DBSETFILTER(RecordTest bFilter) {
    Guarded([&] { TableToChange().navigator.SetFilter(std::move(bFilter)); });
}

Structure DBSTRUCT() {
    return Ask([](OpenTable& open) { return open.table.layout().fields(); });
}

int FIELDPOS(std::string_view cName) {
    return Ask([&](OpenTable& open) {
        const std::optional<size_t> index = open.table.layout().Find(UPPER(ALLTRIM(cName)));
        // The first field has index 0 and is answered as 1, which leaves 0 free for an unknown
        // name.
        return index ? static_cast<int>(*index) + 1 : 0;
    });
}

Value FIELDGET(int nField) {
    return Ask([&](OpenTable& open) { return open.record.FieldValue(IndexOf(open, nField)); });
}

Value FIELDGET(std::string_view cName) { return FIELDGET(FieldNamed(cName)); }

bool DELETED() {
    return Ask([](OpenTable& open) { return open.record.IsDeleted(); });
}

Value EvaluateInArea(const Expression& expression) {
    return Guarded([&] { return expression.Evaluate(SelectedContext()); });
}

std::vector<Value> EvaluateEachInArea(const Expression& expression) {
    return Guarded([&] { return expression.EvaluateEach(SelectedContext()); });
}

void FIELDPUT(int nField, const Value& xValue) {
    Guarded([&] {
        OpenTable& open = TableToChange();
        open.Put(IndexOf(open, nField), xValue);
    });
}

void FIELDPUT(std::string_view cName, const Value& xValue) { FIELDPUT(FieldNamed(cName), xValue); }

void DBDELETE() {
    // Only the mark changes: the record keeps its number and still counts in LASTREC, and DBRECALL
    // can bring it back.
    Guarded([] { TableToChange().SetDeleted(true); });
}

void DBRECALL() {
    Guarded([] { TableToChange().SetDeleted(false); });
}

void DBAPPEND() {
    GuardedOrRefused(kAppendRefused, [] { SettledTable().Append(); });
}

void DBCOMMIT() {
    Guarded([] { SettledTable().Flush(); });
}

void __DBZAP() {
    Guarded([] { SettledTable().Zap(); });
}

bool RLOCK() {
    return Guarded([] { return SettledTable().LockRecord(); });
}

bool FLOCK() {
    return Guarded([] { return SettledTable().LockFile(); });
}

void DBUNLOCK() {
    Guarded([] {
        OpenTable& open = TableToChange();
        // Declared before the writing, so the lock is given up even when WriteChanges throws, yet
        // not until the changes are written; otherwise another station could lock the record and
        // read its old contents.
        const AtExit unlock{[&] { open.Unlock(); }};
        open.WriteChanges();
    });
}

}  // namespace ze
