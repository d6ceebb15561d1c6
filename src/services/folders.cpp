#include "services/folders.h"

#include "runtime/errors.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "services/drives.h"
#include "services/file_calls.h"
#include "services/messages.h"
#include "services/paths.h"
#include "win32/handle.h"

namespace ze {
namespace {

// The pattern of the empty name would list the root of the drive.
std::vector<DirectoryEntry> Contents(const std::string& folder, Listing also = {}) {
    if (folder.empty()) return {};
    auto entries = DIRECTORY(folder + "\\*.*", also);
    std::erase_if(entries, [](auto& entry) { return entry.name == "." || entry.name == ".."; });
    return entries;
}

// Tells the user what could not be done to the file or folder, and answers false.
bool Cannot(const std::string& action, const std::string& name) {
    POPMSG("Impossibile " + action + ' ' + name + '.', MsgKind::kInformation);
    return false;
}

// One spelling for a folder, however it was reached: through a link, a short name or a
// substituted drive. Ends with a backslash.
std::string Canonical(const std::string& folder) {
    const UniqueHandle handle(CreateFileA(folder.c_str(), 0, 0, nullptr, OPEN_EXISTING,
                                          FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    char name[2 * MAX_PATH];
    const DWORD length = GetFinalPathNameByHandleA(handle.get(), name, sizeof name, 0);
    const std::string path = length > 0 && length < sizeof name ? name : FULLNAME(folder);
    return UPPER(path.ends_with('\\') ? path : path + '\\');
}

bool IsWithin(const std::string& folder, const std::string& tree) {
    return Canonical(folder).starts_with(Canonical(tree));
}

void MakeErasable(const std::string& name) {
    CLEARREADONLY(name);
    CLEARHIDDEN(name);
}

bool RemoveFolder(const std::string& name) {
    MakeErasable(name);
    return REMOVEDIR(name) || Cannot("cancellare la cartella", name);
}

bool DeleteContents(const std::string& folder) {
    for (const auto& entry : Contents(folder, {.folders = true, .hidden = true, .system = true})) {
        const std::string name = folder + '\\' + entry.name;
        if (entry.isFolder) {
            // The listing also knows of a link whose name is too odd to ask about.
            if (!(entry.isLink ? RemoveFolder(name) : DELETEDIR(name))) return false;
            continue;
        }
        MakeErasable(name);
        if (FERASE(name) != 0) return Cannot("cancellare il file", name);
    }
    return true;
}

// Asks by the plain full name: with a final backslash the answer may be about the link's target.
bool IsLink(const std::string& folder) {
    const int attributes = GETFILEATTRIBUTES(FULLPATH(folder + "\\*"));
    return attributes != -1 && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

}  // namespace

bool COPYDIR(const std::string& cFrom, const std::string& cTo, bool lCreate) {
    // A copy made inside its own source would go on copying itself.
    if (IsWithin(lCreate ? FULLPATH(cTo) : cTo, cFrom) || (lCreate && !CREATEDIR(cTo))) {
        return Cannot("creare la cartella", cTo);
    }
    if (!SETFILEDATETIME(cFrom, cTo)) return Cannot("impostare data e ora della cartella", cTo);

    for (const auto& entry : Contents(cFrom, {.folders = true, .hidden = true})) {
        const std::string from = cFrom + '\\' + entry.name;
        const std::string to = cTo + '\\' + entry.name;
        if (entry.isFolder) {
            if (!COPYDIR(from, to)) return false;
        } else if (!COPYFILE(from, to)) {
            return Cannot("copiare il file", from);
        }
    }
    return true;
}

bool DELETEDIR(const std::string& cDir, bool lSelf) {
    if (cDir.empty()) return Cannot("cancellare la cartella", cDir);

    // A link cannot be emptied without going through it.
    if (IsLink(cDir)) return lSelf ? RemoveFolder(cDir) : Cannot("cancellare la cartella", cDir);
    return DeleteContents(cDir) && (!lSelf || RemoveFolder(cDir));
}

void DELDIR(const std::string& cDir) {
    for (const auto& entry : Contents(cDir, {.hidden = true})) {
        if (FERASE(cDir + '\\' + entry.name) != 0) return;
    }
}

void DELROOT(const std::string& cDir) {
    if (ISPROTECTED(cDir + '\\')) throw Abandon{};
    for (const auto& entry : Contents(cDir)) {
        const std::string name = cDir + '\\' + entry.name;
        if (ISREADONLY(name)) throw Abandon{};
        FERASE(name);
    }
}

void DELFILE(const std::string& cFile) {
    if (ISPROTECTED(DriveOf(cFile)) || ISREADONLY(cFile)) throw Abandon{};
    FERASE(cFile);
}

}  // namespace ze
