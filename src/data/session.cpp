#include "data/session.h"

#include "data/login.h"
#include "data/system_lock.h"
#include "runtime/errors.h"
#include "runtime/variables.h"
#include "services/drives.h"
#include "services/error_handler.h"
#include "services/paths.h"
#include "services/temporary_folder.h"
#include "services/user_session.h"

namespace ze {
namespace {

constexpr char kSharedSettings[] = "USER.USR";

[[noreturn]] void GiveUp(const std::string& message) {
    ReportDiskProblem(message);
    EndProgram();
}

bool IsEmptyFile(const std::string& file) {
    std::optional<std::string> content = MEMOREAD(file);
    if (content && content->ends_with('\x1A')) content->pop_back();
    return content && IsBlank(*content);
}

void WriteSettings(const std::string& file) {
    if (!Recover([&] { SaveVariables(file, "USR_*"); })) EndProgram();
}

// Answers the folder's name.
std::string MakeSessionFolder() {
    MarkedFolder made = MakeMarkedFolder(SystemTempFolder());
    if (!made.marker) {
        GiveUp(made.isMade ? "Impossibile creare il file " + made.path + kSessionMarker + '.'
                           : "Impossibile creare la cartella " +
                                 made.path.substr(0, made.path.size() - 1) + '.');
    }
    SETHUSER(std::move(made.marker));
    SetPublic("VAV_TEMP", SETTEMP(made.path));
    return made.name;
}

// Without a user, the session goes by the name of its folder.
void StartSession(const std::optional<std::string>& user) {
    SLOCK();
    const std::string folderName = MakeSessionFolder();
    SETUSER(user.value_or(folderName));
    SUNLOCK();
}

}  // namespace

void USER(std::optional<bool> lPassword) {
    const bool isShared = FILE(kSharedSettings);
    if (isShared && lPassword && IsEmptyFile(kSharedSettings)) WriteSettings(kSharedSettings);
    if (isShared || !lPassword) {
        StartSession(std::nullopt);
        if (!isShared) SetPublic("VAV_USER", SETUSER());
        return;
    }

    const std::string user = LogIn(*lPassword);
    StartSession(user);
    SetPublic("VAV_USER", user);

    // The file of somebody called USER would switch the login off, for everybody and for good.
    const std::string settingsFile = user + ".USR";
    if (UPPER(settingsFile) != kSharedSettings && !FILE(settingsFile)) WriteSettings(settingsFile);
}

FileHandle& SETHUSER(std::optional<FileHandle> nHandle) {
    if (nHandle) userSession.marker = std::move(*nHandle);
    return userSession.marker;
}

std::string SETUSER(std::optional<std::string> cId) {
    if (cId) userSession.userId = std::move(*cId);
    return userSession.userId;
}

std::string SETTEMP(std::optional<std::string> cFolder) {
    if (cFolder) userSession.folder = std::move(*cFolder);
    return userSession.folder;
}

}  // namespace ze
