#include "app/pending_file.h"

#include <array>

#include "runtime/file_name.h"
#include "services/paths.h"
#include "win32/code_page.h"

namespace ze {

std::optional<PendingFile> PendingFile::Create(const std::string& fullName, size_t size) {
    // The temporary name contains the final one, so a file system that takes it takes both. With a
    // single mark it could be the name of a page that is being printed.
    const std::string temporary =
        FolderPart(fullName) + std::string(2, kTemporaryMark) + NamePart(fullName);
    UniqueHandle file{CreateFileA(temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (!file || GetFileType(file.get()) != FILE_TYPE_DISK) return std::nullopt;
    PendingFile pending(fullName, std::move(file));
    if (!pending.MarkForDeletion(true) || !pending.Resize(size)) return std::nullopt;
    return pending;
}

DWORD PendingFile::Commit(std::string_view contents) {
    // Flushed before the rename, so the name never refers to a partial file; and after it, so the
    // name is on the disk too.
    const bool saved = Write(contents) && Resize(contents.size()) && Flush() &&
                       MarkForDeletion(false) && TakeName() && Flush();
    const DWORD error = saved ? ERROR_SUCCESS : GetLastError();
    if (error != ERROR_SUCCESS) MarkForDeletion(true);
    file_.reset();
    return error;
}

bool PendingFile::MarkForDeletion(bool marked) {
    FILE_DISPOSITION_INFO disposition{marked};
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
    struct {
        FILE_RENAME_INFO info;
        std::array<wchar_t, MAX_PATH> restOfName;
    } request{};
    const size_t length = ANSITOWIDE(name_).copy(request.info.FileName, MAX_PATH);
    request.info.FileNameLength = static_cast<DWORD>(length * sizeof(wchar_t));
    return SetFileInformationByHandle(file_.get(), FileRenameInfo, &request, sizeof request);
}

}  // namespace ze
