#include "services/environment.h"

#include <algorithm>

#include "runtime/file_name.h"
#include "runtime/files.h"
#include "runtime/settings.h"
#include "runtime/text.h"
#include "runtime/variables.h"
#include "services/area_close.h"
#include "services/file_calls.h"
#include "services/folders.h"
#include "services/paths.h"
#include "services/temporary_folder.h"
#include "services/user_session.h"
#include "tables/work_areas.h"

namespace ze {
namespace {

const std::string kLeftovers = kTemporaryMark + std::string("*.*");

// `folder` is empty, or ends with a backslash.
void EraseAll(const std::string& folder, const std::string& mask) {
    for (const auto& entry : DIRECTORY(folder + mask)) FERASE(folder + entry.name);
}

// A pack closes its copy between steps, so only the claim that it holds open tells that the copy is
// in use. The sweep holds the claim itself while it erases a copy, so that no pack starts
// meanwhile; a claim that it cannot take, whether a pack holds it or something else is in its
// way, leaves the copy where it is.
void SweepCurrentFolder() {
    const std::vector<DirectoryEntry> leftovers = DIRECTORY(kLeftovers);
    const auto isPackCopy = [](const DirectoryEntry& entry) {
        return entry.name.starts_with(kPackCopy) && entry.name != kPackClaim;
    };
    FileHandle claim;
    bool isClaimed = false;
    if (std::ranges::any_of(leftovers, isPackCopy)) {
        claim = CreateOwnFile(kPackClaim, OpenMode::kWrite);
        isClaimed = !claim;
    }
    for (const auto& entry : leftovers) {
        if (!isClaimed || !isPackCopy(entry)) FERASE(entry.name);
    }
    if (!claim) return;
    FCLOSE(claim);
    FERASE(kPackClaim);
}

// A running process holds its marker open, and to itself, for as long as it lives, so the marker
// alone tells of it, and nothing else of its folder is opened: the process may be opening one of
// its files at that very moment. Without a live marker every other file is tried, with sharing,
// before any is erased, so that a folder in which a program holds a file to itself keeps all of
// them; a file that it shares cannot be erased either, and keeps the folder.
bool IsInUse(const std::string& folder) {
    const std::string marker = folder + '\\' + kSessionMarker;
    if (!FOPEN(marker) && FERROR() != kFileNotFound) return true;
    for (const auto& entry : DIRECTORY(folder + "\\*.*", {.hidden = true})) {
        const std::string file = folder + '\\' + entry.name;
        if (!FOPEN(file, {.shared = true}) && FERROR() != kFileNotFound) return true;
    }
    return false;
}

// `parent` is empty, or ends with a backslash. `isOwn` picks the folders to look at.
void SweepMarkedFolders(const std::string& parent, bool (*isOwn)(std::string_view name)) {
    for (const auto& entry : DIRECTORY(parent + kLeftovers, {.folders = true})) {
        const std::string folder = parent + entry.name;
        if (!entry.isFolder || entry.isLink || !isOwn(entry.name) || IsInUse(folder)) continue;
        DELDIR(folder);
        REMOVEDIR(folder);
    }
}

// Under TEMP every such folder is the system's; in the current folder only those of its names,
// which processes make there when TEMP takes none.
void SweepTempFolders() {
    SweepMarkedFolders(SystemTempFolder(), [](std::string_view) { return true; });
    SweepMarkedFolders("", IsTemporaryName);
}

// A station holds the claim of its request to the command server open until it has removed the
// request's other files, and removes the claim last; so a claim that opens was left by a station
// that was killed. The server holds a command open while it carries it out: then the request waits
// for a later start, since the server may yet leave a bag of it.
void SweepAbandonedRequests() {
    const std::string prefix = kCommandPrefix;
    for (const auto& entry : DIRECTORY(prefix + '*' + kCommandClaim)) {
        const std::string request = WithoutExtension(entry.name);
        if (UPPER(Extension(entry.name)) != kCommandClaim ||
            !IsTemporaryName(request.substr(prefix.size())))
            continue;
        FileHandle claim = FOPEN(entry.name, {.access = OpenMode::kWrite});
        if (!claim || (FERASE(request + ".INI") != 0 && FERROR() != kFileNotFound)) continue;
        for (const auto& file : DIRECTORY(request + '*')) {
            const bool isOfRequest =
                file.name.starts_with(request) && file.name.size() > request.size() &&
                (file.name[request.size()] == '.' || file.name[request.size()] == '_');
            if (isOfRequest && file.name != entry.name) FERASE(file.name);
        }
        FCLOSE(claim);
        FERASE(entry.name);
    }
}

void RemoveMarkedFolder(FileHandle& marker, const std::string& folder) {
    FCLOSE(marker);
    EraseAll(folder, "*.*");
    REMOVEDIR(folder.substr(0, folder.size() - 1));
}

void RemoveTraces() {
    if (userSession.ownMarker) {
        RemoveMarkedFolder(userSession.ownMarker, *userSession.ownFolder);
        userSession.ownFolder.reset();
    }
    if (!userSession.IsOpen()) return;

    // Any other folder can hold the user's own files: SETTEMP may have named the current one.
    if (IsMarkedFolder(userSession.folder)) {
        RemoveMarkedFolder(userSession.marker, userSession.folder);
    } else {
        FCLOSE(userSession.marker);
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
    SweepCurrentFolder();
    SweepTempFolders();
    SweepAbandonedRequests();
    SetErrorMode(SEM_FAILCRITICALERRORS);
}

void EXIT$() {
    const AtExit evenAfterAFailedWrite{RemoveTraces};
    CLOSEALL();
}

void CLOSEALL() {
    DBCLOSEALL();
    if (const std::optional<std::string> folder = TemporaryFolderInUse()) {
        EraseAll(*folder, kTemporaryMark + std::string("VIEW*.NTX"));
    }
}

}  // namespace ze
