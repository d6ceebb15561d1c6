#include "services/environment.h"

#include "runtime/files.h"
#include "runtime/settings.h"
#include "runtime/variables.h"
#include "services/area_close.h"
#include "services/file_calls.h"
#include "services/folders.h"
#include "services/paths.h"
#include "services/user_session.h"
#include "tables/work_areas.h"

namespace ze {
namespace {

const std::string kLeftovers = kTemporaryMark + std::string("*.*");

// `folder` is empty, or ends with a backslash.
void EraseAll(const std::string& folder, const std::string& mask) {
    for (const auto& entry : DIRECTORY(folder + mask)) FERASE(folder + entry.name);
}

bool BelongsToRunningSession(const std::string& folder) {
    return !FOPEN(folder + '\\' + kSessionMarker) && FERROR() != kFileNotFound;
}

void SweepSessionFolders() {
    const std::string temp = SystemTempFolder();
    for (const auto& entry : DIRECTORY(temp + kLeftovers, {.folders = true})) {
        const std::string folder = temp + entry.name;
        if (!entry.isFolder || entry.isLink || BelongsToRunningSession(folder)) continue;
        DELDIR(folder);
        REMOVEDIR(folder);
    }
}

void RemoveSession() {
    if (!userSession.IsOpen()) return;
    FCLOSE(userSession.marker);

    // A session without a folder works in the current one, which holds the user's own files.
    if (const std::string& folder = userSession.folder; folder.ends_with('\\')) {
        EraseAll(folder, "*.*");
        REMOVEDIR(folder.substr(0, folder.size() - 1));
    }
    if (FILE(kFixedLockTable)) FERASE(userSession.userId + ".USR");
}

}  // namespace

void INIT$() {
    settings = {.dateFormat = "dd/mm/yy",
                .epoch = 1980,
                .hideDeleted = true,
                .upperCaseFileNames = true,
                .confirm = true,
                .margin = 5};
    SetPublic("VAV_USER", "USER");
    SetPublic("VAV_TEMP", "");
    SetPublic("VAV_PASSWD", "");
    SetPublic("VAV_LEVEL", 1);
    EraseAll("", kLeftovers);
    SweepSessionFolders();
    SetErrorMode(SEM_FAILCRITICALERRORS);
}

void EXIT$() {
    const AtExit evenAfterAFailedWrite{RemoveSession};
    CLOSEALL();
}

void CLOSEALL() {
    DBCLOSEALL();
    EraseAll(userSession.folder, kTemporaryMark + std::string("VIEW*.NTX"));
}

}  // namespace ze
