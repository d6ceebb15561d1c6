#include "services/drives.h"

#include "runtime/files.h"
#include "services/area_close.h"
#include "services/file_calls.h"
#include "services/messages.h"
#include "services/paths.h"

namespace ze {
namespace {

// A floppy drive counts without a disk in it, and so does a CD-ROM drive.
bool Exists(char letter) {
    const std::string root = {letter, ':', '\\'};
    const UINT type = GETDRIVETYPE(root);
    if (letter < 'C') return type == DRIVE_REMOVABLE;
    return type == DRIVE_CDROM || GETFILEATTRIBUTES(root) != -1;
}

}  // namespace

std::vector<std::string> ADISK(DriveKind nKind) {
    const char first = nKind == DriveKind::kOther ? 'C' : 'A';
    const char last = nKind == DriveKind::kFloppy ? 'B' : 'Z';
    std::vector<std::string> drives;
    for (char letter = first; letter <= last; ++letter) {
        if (Exists(letter)) drives.push_back({letter, ':'});
    }
    return drives;
}

std::string DriveOf(const std::string& cFile) {
    if (cFile.size() >= 2 && cFile[1] == ':') return cFile.substr(0, 2);
    const std::string letter = CURDRIVE();
    return letter.empty() ? "" : letter + ':';
}

void ReportDiskProblem(std::string_view message) {
    SUNLOCK();
    POPMSG(message, MsgKind::kInformation);
}

bool ISREADY(const std::string& cDrive, bool lShowMsg) {
    if (DIR(cDrive + '.')) return true;
    if (lShowMsg) {
        ReportDiskProblem("Disco non pronto.");
    } else {
        SUNLOCK();
    }
    return false;
}

bool ISFULL(const std::string& cDrive, uint64_t nBytes) {
    if (cDrive.empty()) return false;
    if (!ISREADY(cDrive)) return true;
    if (DISKFREESPACE(cDrive) >= nBytes) return false;
    ReportDiskProblem("Spazio su disco insufficiente.");
    return true;
}

bool ISPROTECTED(const std::string& cDrive) {
    if (!ISREADY(cDrive)) return true;
    const std::string probe =
        cDrive + std::string(8, kTemporaryMark) + '.' + std::string(3, kTemporaryMark);

    // A probe that is in use is another station's, which has just been able to create it.
    if (!CreateOwnFile(probe) && FERROR() != kSharingViolation) {
        ReportDiskProblem("Disco protetto da scrittura.");
        return true;
    }
    FERASE(probe);
    return false;
}

bool ISREADONLY(const std::string& cFile) {
    if (FOPEN(cFile, {.access = OpenMode::kWrite, .shared = true})) return false;
    if (FERROR() != kAccessDenied && FERROR() != kSharingViolation) return false;
    ReportDiskProblem("File non accessibile.");
    return true;
}

}  // namespace ze
