/*
 * Keeps the open tables in a map by area number, beside the number of the selected area and the
 * network-error flag, which the functions here share. Closing the selected table, copying it and
 * setting a value go through TableToChange, which refuses an empty area and a table whose record
 * is showing, while queries such as ALIAS and RDDNAME accept an empty area. Opening first closes
 * the selected area's table and fills the area only once the new table stands at its first record.
 */
#include "tables/work_areas.h"

#include <map>

#include "runtime/file_name.h"
#include "runtime/text.h"
#include "tables/boundary.h"

namespace ze {

using namespace tables;

namespace {

std::map<int, std::unique_ptr<OpenTable>> areas;  // only those that hold a table
// May name an area that holds no table.
int selected = 1;
bool networkError = false;

OpenTable* TableIn(int area) {
    // Indexing with [] would insert a null entry, which AreaOf would then dereference.
    const auto found = areas.find(area);
    return found == areas.end() ? nullptr : found->second.get();
}

int AreaOf(std::string_view upperCaseAlias) {
    for (const auto& [area, open] : areas) {
        if (open->alias == upperCaseAlias) return area;
    }
    // No table sits in area 0, since DBSELECTAREA admits 1 to kLastArea, so RecordOf gets null for
    // an unknown alias.
    return 0;
}

RecordSource* RecordOf(std::string_view upperCaseAlias) {
    OpenTable* const open = TableIn(AreaOf(upperCaseAlias));
    return open ? &open->record : nullptr;
}

int LowestFreeArea() {
    // With areas 1, 2 and 4 in use this gives 3.
    int area = 1;
    while (areas.contains(area)) ++area;
    return area;
}

std::string DriverNamed(std::string_view name) {
    std::string driver = UPPER(ALLTRIM(name));
    // An accepted name is kept as given, so " dbf " is later reported by RDDNAME as "DBF"; only an
    // empty one becomes "DBFCDX".
    if (driver.empty()) return std::string(kDefaultDriver);
    if (driver != kDefaultDriver && driver != "DBF" && driver != "DBFFPT")
        throw UsageError(kUnknownDriver, name);
    return driver;
}

void CheckIdle(const OpenTable& open) {
    if (open.record.IsShowing()) throw UsageError(kAreaBusy, open.alias);
}

void CloseSelected() {
    if (!SelectedTable()) return;
    OpenTable& open = TableToChange();
    // Set up before the write, so the area is emptied even when WriteChanges throws. A busy table
    // has already been refused above and stays open.
    const AtExit close{[area = selected] { areas.erase(area); }};
    open.WriteChanges();
}

}  // namespace

OpenTable* tables::SelectedTable() { return TableIn(selected); }

OpenTable& tables::TableToChange() {
    OpenTable* const open = SelectedTable();
    if (!open) throw UsageError(kNoTable);
    CheckIdle(*open);
    return *open;
}

OpenTable& tables::SettledTable() {
    OpenTable& open = TableToChange();
    open.WriteChanges();
    return open;
}

ExpressionContext tables::ContextOf(RecordSource* record) { return {record, RecordOf}; }

void tables::GuardedOrRefused(const Fault& refusal, const std::function<void()>& operation,
                              std::source_location where) {
    networkError = false;
    const auto attempt = [&]() -> std::optional<ErrorRecord> {
        try {
            operation();
        } catch (ErrorRecord& error) {
            // Only the expected refusal leaves the guard as a value, to be raised below as one
            // that the handler may answer; other errors go on to Guarded.
            if (error.genCode != refusal.genCode) throw;
            error.canDefault = true;
            return std::move(error);
        }
        return std::nullopt;
    };
    if (std::optional<ErrorRecord> refused = Guarded(attempt, where))
        Raise(std::move(*refused), where);
}

int SELECT() { return selected; }

int SELECT(std::string_view cAlias) { return AreaOf(UPPER(ALLTRIM(cAlias))); }

void DBSELECTAREA(int nArea) {
    const int area = nArea == 0 ? LowestFreeArea() : nArea;
    // Also catches a search for a free area that found all 65534 taken and came back with 65535.
    if (area < 1 || area > kLastArea) Fail(UsageError(kBadArea, std::to_string(area)));
    selected = area;
}

void DBSELECTAREA(std::string_view cAlias) {
    const int area = SELECT(cAlias);
    if (area == 0) Fail(UsageError(kUnknownAlias, cAlias));
    selected = area;
}

std::vector<int> UsedAreas() {
    std::vector<int> used;
    for (const auto& [area, open] : areas) used.push_back(area);
    return used;
}

bool USED() { return SelectedTable() != nullptr; }

std::string ALIAS() { return ALIAS(selected); }

std::string ALIAS(int nArea) { return TableIn(nArea) ? TableIn(nArea)->alias : ""; }

std::string RDDNAME() { return USED() ? SelectedTable()->driver : ""; }

void DBUSEAREA(const UseArgs& args) {
    GuardedOrRefused(kOpenFault, [&] {
        if (args.lNew) DBSELECTAREA(0);
        CloseSelected();
        std::string driver = DriverNamed(args.cDriver);
        std::string alias = UPPER(ALLTRIM(args.cAlias));
        if (alias.empty()) alias = UPPER(WithoutExtension(NamePart(args.cFile)));
        // Checked after the close, so a table can be opened again in its own area under the same
        // alias.
        if (AreaOf(alias) != 0) throw UsageError(kAliasInUse, alias);

        const OpenMode mode{.access = args.lReadOnly ? OpenMode::kRead : OpenMode::kReadWrite,
                            .shared = args.lShared};
        auto open =
            std::make_unique<OpenTable>(WithDefaultExtension(args.cFile, kTableExtension), mode);
        open->alias = std::move(alias);
        open->driver = std::move(driver);
        open->navigator.GoToFirst(Direction::kForward);
        // If opening or positioning throws, this is not reached and the area stays empty.
        areas[selected] = std::move(open);
    });
}

void DBCLOSEAREA() { Guarded(CloseSelected); }

// All are written before any is closed, since a key may refer to another table.
void DBCLOSEALL() {
    Guarded([] {
        // One busy table stops the whole call before anything is written or closed.
        for (const auto& [area, open] : areas) CheckIdle(*open);
        std::exception_ptr firstFailure;
        for (const auto& [area, open] : areas) {
            try {
                open->WriteChanges();
            } catch (...) {
                // Later tables are still written after a failure; only the first one is reported,
                // once all are closed.
                if (!firstFailure) firstFailure = std::current_exception();
            }
        }
        areas.clear();
        selected = 1;
        if (firstFailure) std::rethrow_exception(firstFailure);
    });
}

void DBCREATE(const std::string& cFile, const Structure& aStruct, std::string_view cDriver) {
    Guarded([&] {
        // Called only for its error: an unknown driver must stop the call before an existing file
        // is replaced.
        DriverNamed(cDriver);
        TableFile::Create(WithDefaultExtension(cFile, kTableExtension),
                          RecordLayout::FromStructure(aStruct));
    });
}

void __DBCOPY(const std::string& cFile, OpenMode::Creation creation) {
    Guarded([&] { SettledTable().CopyTo(WithDefaultExtension(cFile, kTableExtension), creation); });
}

bool NETERR() { return networkError; }

void NETERR(bool lError) { networkError = lError; }

std::string DBINFO(TableInfo nItem) {
    return Ask([&](OpenTable& open) {
        return nItem == TableInfo::kPassword ? open.password : open.table.file().path();
    });
}

void DBINFO(TableInfo nItem, std::string cValue) {
    Guarded([&] {
        OpenTable& open = TableToChange();
        if (nItem == TableInfo::kPassword) open.password = std::move(cValue);
    });
}

}  // namespace ze
