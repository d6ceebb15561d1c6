/*
 * Puts SettlePack in front of each operation on a table file, so that a half-finished pack is
 * dealt with before the file is judged or touched. DBGEN persists until that succeeds, while the
 * others try once and let a failure show in their result.
 */
#include "data/table_files.h"

#include "data/pack_journal.h"
#include "data/waiting.h"
#include "runtime/errors.h"
#include "services/drives.h"
#include "tables/work_areas.h"

namespace ze {

void DBGEN(const std::string& cFile, const Structure& aStruct, const std::string& cDriver,
           uint64_t nMinFree) {
    if (ISFULL(DriveOf(cFile), nMinFree)) throw Abandon{};
    Persist([&] { return SettlePack(cFile); });
    DBCREATE(cFile, aStruct, cDriver);
}

bool NETUSED(const std::string& cFile) {
    const std::string table = WithDefaultExtension(cFile, kTableExtension);
    // A table that cannot be settled counts as in use, and a missing one does not.
    return !SettlePack(table) || (FILE(table) && !FOPEN(table));
}

bool ISTABLE(const std::string& cFile) { return !SettlePack(cFile) || FILE(cFile); }

bool COPYTABLE(const std::string& cFrom, const std::string& cTo) {
    return SettlePack(cFrom) && SettlePack(cTo) && COPYFILE(cFrom, cTo);
}

bool MOVETABLE(const std::string& cFrom, const std::string& cTo) {
    return SettlePack(cFrom) && SettlePack(cTo) && MOVEFILE(cFrom, cTo);
}

int DELETETABLE(const std::string& cFile) { return SettlePack(cFile) ? FERASE(cFile) : -1; }

}  // namespace ze
