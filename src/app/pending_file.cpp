#include "app/pending_file.h"

#include <cstdint>
#include <cstdio>

#include "runtime/file_name.h"
#include "win32/disk.h"

namespace ze {
namespace {

// Every save of one final name, whichever temporary name it gets, holds this name first: the mark,
// a number drawn from the final name in capitals, and ".LCK", in the folder where the name goes.
// It fits wherever a temporary name does. Two names may draw one number, so that a save of one
// is refused while the other goes on; but two saves of one name never go on side by side.
std::string ClaimFor(const std::string& fullName) {
    std::string name = NamePart(fullName);
    CharUpperBuffA(name.data(), static_cast<DWORD>(name.size()));
    uint64_t number = 14695981039346656037u;  // FNV-1a
    for (const unsigned char c : name) number = (number ^ c) * 1099511628211u;
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llX", static_cast<unsigned long long>(number));
    return FolderPart(fullName) + kTemporaryMark + digits + ".LCK";
}

}  // namespace

std::optional<PendingFile> PendingFile::Create(const std::string& fullName, size_t size) {
    // Wine would create a longer one, which the rename could not take whole.
    if (fullName.size() >= MAX_PATH) return std::nullopt;
    UniqueHandle claim = HoldOwnName(ClaimFor(fullName));
    if (!claim || IsNameTaken(fullName)) return std::nullopt;
    UniqueHandle file = CreateTemporaryFor(fullName);
    if (!file || GetFileType(file.get()) != FILE_TYPE_DISK) return std::nullopt;
    PendingFile pending(fullName, std::move(claim), std::move(file));
    if (!pending.Resize(size)) return std::nullopt;
    return pending;
}

DWORD PendingFile::Commit(std::string_view contents) {
    // Flushed before the rename, so the name never refers to a partial file; and after it, so the
    // name is on the disk too.
    const bool saved =
        Write(contents) && Resize(contents.size()) && Flush() && TakeName() && Flush();
    const DWORD error = saved ? ERROR_SUCCESS : GetLastError();
    if (error != ERROR_SUCCESS) MarkForDeletion();
    file_.reset();
    return error;
}

bool PendingFile::MarkForDeletion() {
    FILE_DISPOSITION_INFO disposition{true};
    return SetFileInformationByHandle(file_.get(), FileDispositionInfo, &disposition,
                                      sizeof disposition);
}

bool PendingFile::Resize(size_t size) {
    FILE_END_OF_FILE_INFO end{.EndOfFile = {.QuadPart = static_cast<LONGLONG>(size)}};
    return SetFileInformationByHandle(file_.get(), FileEndOfFileInfo, &end, sizeof end);
}

bool PendingFile::Write(std::string_view contents) {
    for (DWORD written = 0; !contents.empty(); contents.remove_prefix(written)) {
        const auto count = static_cast<DWORD>(contents.size());
        if (!WriteFile(file_.get(), contents.data(), count, &written, nullptr)) return false;
        if (written == 0) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
    }
    return true;
}

// Some network and virtual drives cannot be asked to flush. That is no reason to give up the file.
bool PendingFile::Flush() {
    return FlushFileBuffers(file_.get()) || GetLastError() == ERROR_INVALID_FUNCTION ||
           GetLastError() == ERROR_NOT_SUPPORTED;
}

// Through the open handle: once closed, the file could be held by a virus scanner.
bool PendingFile::TakeName() {
    const OsError error = GiveFinalName(file_.get(), name_);
    SetLastError(error);
    return error == kOk;
}

}  // namespace ze
