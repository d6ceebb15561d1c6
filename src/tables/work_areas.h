// Work areas: numbered places in which tables are open, each under an alias. One area is selected,
// and every function of this header, records.h and orders.h works on that one.
//
// A failure goes to the error handler (runtime/errors.h), after the engine has released its own
// locks and put its data in order, so the handler may use any table. The operation is then
// abandoned, except where NETERR is mentioned. Functions that only ask something answer zero,
// false or an empty text in an area without a table; for the others that is an error.
#pragma once

#include <string>
#include <string_view>

#include "runtime/file_name.h"
#include "runtime/file_system.h"
#include "runtime/scope.h"
#include "tables/field.h"

namespace ze {

inline constexpr int kLastArea = 65534;

// There is one kind of table: DBF, with memos in the FPT format and orders in CDX bags. The driver
// names "DBF" and "DBFFPT" stand for it too, and so does an empty one.
inline constexpr std::string_view kDefaultDriver = "DBFCDX";
inline constexpr std::string_view kTableExtension = ".DBF";
inline constexpr std::string_view kMemoExtension = ".DBT";

inline std::string MemoName(std::string_view table) {
    return WithoutExtension(table) + std::string(kMemoExtension);
}

// The number of the selected area, or of the one that holds an alias (0 when none does).
int SELECT();
int SELECT(std::string_view cAlias);

// Area 0 stands for the lowest free one. An unknown alias is an error.
void DBSELECTAREA(int nArea);
void DBSELECTAREA(std::string_view cAlias);

// Selects the present area again at the end of the scope, also on an abandon.
class [[nodiscard]] AreaScope : Pinned {
public:
    AreaScope() = default;
    explicit AreaScope(int nArea) { DBSELECTAREA(nArea); }
    explicit AreaScope(std::string_view cAlias) { DBSELECTAREA(cAlias); }
    ~AreaScope() { DBSELECTAREA(previous_); }

private:
    int previous_ = SELECT();
};

// The areas that hold a table, in ascending order.
std::vector<int> UsedAreas();

bool USED();
std::string ALIAS();
std::string ALIAS(int nArea);
std::string RDDNAME();

struct UseArgs {
    bool lNew = false;  // select the lowest free area first
    std::string cDriver;
    std::string cFile;   // ".DBF" is added to a name without a dot; "NAME." has no extension
    std::string cAlias;  // by default the file's name without folder and extension
    bool lShared = false;
    bool lReadOnly = false;
};

// Closes the area's table, opens another and goes to its top. When the file is in use elsewhere
// and the handler answers that error, the area is left empty; see NETERR.
void DBUSEAREA(const UseArgs& args);

// These write what is pending and release every lock. A table is closed even when that fails.
void DBCLOSEAREA();
void DBCLOSEALL();  // also selects area 1

// Makes an empty table, in place of any file of that name. It is not opened.
void DBCREATE(const std::string& cFile, const Structure& aStruct, std::string_view cDriver = {});

// Makes a table of the visible records, in the controlling order, and ends at the end of the file.
// By default it takes the place of any file of that name; kCreateNew refuses one.
void __DBCOPY(const std::string& cFile, OpenMode::Creation creation = OpenMode::kCreateOrEmpty);

// The network-error flag. DBUSEAREA, ORDLISTADD and DBAPPEND clear it; the error handler sets it
// when it lets one of them fail quietly.
bool NETERR();
void NETERR(bool lError);

enum class TableInfo {
    kFullPath = 10,   // cannot be set
    kPassword = 131,  // only remembered: tables are not encrypted
};

std::string DBINFO(TableInfo nItem);
void DBINFO(TableInfo nItem, std::string cValue);

}  // namespace ze
