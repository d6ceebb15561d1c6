#include "services/area_close.h"

#include "runtime/files.h"
#include "services/paths.h"
#include "services/temporary_folder.h"
#include "services/user_session.h"
#include "tables/work_areas.h"

namespace ze {

std::string ViewTag(int area) { return kTemporaryMark + ("VIEW" + std::to_string(area)); }
std::string ViewBagName(int area) { return ViewTag(area) + ".NTX"; }
std::string ViewBag(int area) { return TemporaryFolder() + ViewBagName(area); }

// Without a folder in use this process has no view, and the name would lead to another's.
void DBCLOSE() {
    if (!USED()) return;
    DBCLOSEAREA();
    if (TemporaryFolderInUse()) DELETEINDEX(ViewBag(SELECT()));
}

void DBCLOSE(const std::string& cAlias) {
    if (SELECT(cAlias) == 0) return;
    const AreaScope inTable{cAlias};
    DBCLOSE();
}

int DELETEINDEX(const std::string& cFile) { return FERASE(cFile); }

void SUNLOCK() {
    if (!userSession.IsOpen()) return;
    const AreaScope inLockArea{kSystemLockArea};
    DBCLOSE();
}

}  // namespace ze
