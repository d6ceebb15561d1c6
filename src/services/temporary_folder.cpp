#include "services/temporary_folder.h"

#include <algorithm>
#include <climits>

#include "runtime/file_name.h"
#include "services/area_close.h"
#include "services/file_calls.h"
#include "services/paths.h"
#include "services/user_session.h"
#include "tables/work_areas.h"

namespace ze {
namespace {

// The longest of the names that the process keeps in its folder.
size_t LongestName() {
    return std::max({std::string_view(kSessionMarker).size(), PageFileName(INT_MAX).size(),
                     ViewBagName(kLastArea).size()});
}

}  // namespace

std::string PageFileName(int nPage) { return kTemporaryMark + std::to_string(nPage) + ".WMF"; }

MarkedFolder MakeMarkedFolder(const std::string& parent) {
    for (;;) {
        MarkedFolder made{.name = GETNEWFNAME()};
        // Full, because the process may move to another current folder meanwhile.
        const std::string folder = FULLNAME(parent + made.name);
        made.path = (folder.empty() ? parent + made.name : folder) + '\\';
        if (folder.empty() || made.path.size() + LongestName() >= MAX_PATH) return made;
        if (!CREATEDIR(folder)) {
            if (GetLastError() == ERROR_ALREADY_EXISTS) continue;
            return made;
        }
        made.isMade = true;
        made.marker = FOPEN(made.path + kSessionMarker, {.creation = OpenMode::kCreateNew});
        if (made.marker) return made;
        if (FERROR() == kPathNotFound) continue;
        REMOVEDIR(folder);
        return made;
    }
}

bool IsMarkedFolder(const std::string& folder) {
    return folder.ends_with('\\') &&
           NamePart(folder.substr(0, folder.size() - 1)).starts_with(kTemporaryMark);
}

bool IsTemporaryName(std::string_view name) {
    const std::string last = NamePart(name);
    return last.size() > 1 && last.front() == kTemporaryMark &&
           last.find_first_not_of("0123456789", 1) == last.npos;
}

// Without a TEMP that takes a folder, the pages of two processes in the current folder would
// still need folders apart.
std::string TemporaryFolder() {
    if (!userSession.folder.empty()) return userSession.folder;
    if (!userSession.ownFolder) {
        MarkedFolder made = MakeMarkedFolder(SystemTempFolder());
        if (!made.marker) made = MakeMarkedFolder("");
        userSession.ownFolder = made.marker ? made.path : "";
        userSession.ownMarker = std::move(made.marker);
    }
    return *userSession.ownFolder;
}

std::optional<std::string> TemporaryFolderInUse() {
    if (!userSession.folder.empty() || userSession.ownFolder) return TemporaryFolder();
    return std::nullopt;
}

}  // namespace ze
