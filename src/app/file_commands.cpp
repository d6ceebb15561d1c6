#include "app/file_commands.h"

#include "app/device_names.h"
#include "app/pending_file.h"
#include "app/stored_file.h"
#include "runtime/text.h"
#include "services/file_calls.h"
#include "services/paths.h"
#include "win32/system_error.h"

namespace ze {
namespace {

// To the device a folder is a file of one byte.
const StoredFile kFolderAsFile{.header = {.nFileType = 1, .nLength = 1}, .data = {'\0'}};

// Gives the device time to act on the header before the data comes.
constexpr DWORD kPauseBeforeData = 10;  // milliseconds

// What stands before the final "/", if there is one.
std::optional<std::string> AsFolder(const std::string& name) {
    if (!name.ends_with('/')) return std::nullopt;
    return name.substr(0, name.size() - 1);
}

void SaveFolder(Line& line, const StoredHeader& header, const std::string& name) {
    if (header.nLength != kFolderAsFile.header.nLength) return SENDERR(line, kBadFolderLength);
    const auto folder = FreeDiskName(name);
    if (!folder || !CREATEDIR(*folder)) return SENDERR(line, kRefused);
    SENDSTR(line, kAccepted);
    WAITNEXT(line);
}

// A byte that does not come in time is left out.
std::string ReceiveData(Line& line, int count) {
    std::string data;
    for (int awaited = 0; awaited < count; ++awaited) {
        if (const auto byte = WAITCHAR(line)) data += *byte;
    }
    return data;
}

// The file is created before the device is told to go on, which is the last chance to refuse.
// From then on the device takes it for saved, and only the log can say otherwise.
//
// The pending file looks whether the name is free only once it holds the claim of the name, which
// no other save of the name can hold meanwhile, whatever temporary name it would write to: so the
// look tells for good, and two saves of the name never look at once, which could make each see
// the other's look. The second look is for a program that makes no claim. A refused temporary
// file goes with its handle, and the claim with it.
void SaveFile(Line& line, const StoredHeader& header, const std::string& name) {
    const auto fullName = NewDiskName(name);
    if (!fullName) return SENDERR(line, kRefused);
    auto file = PendingFile::Create(ApplyNameCase(*fullName), StoredHeader::kSize + header.nLength);
    if (!file || !FreeDiskName(name)) return SENDERR(line, kRefused);
    SENDSTR(line, kAccepted);

    const auto logLoss = [&](const std::string& reason) {
        MESSAGE(line.oLog, "Cannot save " + file->Name() + ": " + reason);
    };
    try {
        const StoredFile stored{.header = header, .data = ReceiveData(line, header.nLength)};
        if (const DWORD error = file->Commit(stored.Bytes())) logLoss(DescribeSystemError(error));
    } catch (...) {
        logLoss("The transfer was interrupted.");
        throw;
    }
}

void LoadFolder(Line& line, const std::string& name) {
    const auto folder = DiskName(name);
    if (!folder || !SETCURDIR(*folder)) return SENDERR(line, kRefused);
    SENDSTR(line, kAccepted + kFolderAsFile.header.Fields() + kFolderAsFile.data);
}

void LoadFile(Line& line, const std::string& name) {
    const auto stored = ReadStoredFile(name);
    if (!stored) return SENDERR(line, kRefused);
    SENDSTR(line, kAccepted + stored->header.Fields());
    Sleep(kPauseBeforeData);
    SENDSTR(line, stored->data);
}

bool EraseFolder(const std::string& name) {
    const auto folder = DiskName(name);
    return folder && DIR(*folder) && REMOVEDIR(*folder);
}

// A file that cannot be erased does not spare the others.
bool EraseFiles(const std::string& pattern) {
    if (!DiskName(pattern) || !FILE(pattern)) return false;
    const Matches matches = Match(pattern);
    bool erasedAll = true;
    for (const DirectoryEntry& entry : matches.entries) {
        const std::string path = matches.PathOf(entry);
        if (ISQJ(path) && FERASE(path) != 0) erasedAll = false;
    }
    return erasedAll;
}

}  // namespace

void SAVE(Line& line) {
    // Braces evaluate from left to right, which is the order on the line.
    const StoredHeader header{.nFileType = WaitNumber(line),
                              .nParam1 = WAITUINT(line),
                              .nLength = WAITUINT(line),
                              .nParam2 = WAITUINT(line)};
    const std::string name = WAITSTRING(line);
    if (IsBlank(name)) return SENDERR(line, kRefused);
    if (const auto folder = AsFolder(name)) return SaveFolder(line, header, *folder);
    SaveFile(line, header, name);
}

void LOAD(Line& line) {
    const std::string name = WAITSTRING(line);
    if (IsBlank(name)) return SENDERR(line, kRefused);
    if (const auto folder = AsFolder(name)) return LoadFolder(line, *folder);
    LoadFile(line, name);
}

void ERASE_(Line& line) {
    const std::string name = WAITSTRING(line);
    if (IsBlank(name)) return SENDERR(line, kRefused);
    const auto folder = AsFolder(name);
    if (!(folder ? EraseFolder(*folder) : EraseFiles(name))) return SENDERR(line, kRefused);
    SENDSTR(line, kAccepted);
}

}  // namespace ze
