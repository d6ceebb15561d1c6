#include "app/pending_file.h"

#include <algorithm>
#include <array>
#include <vector>

#include "runtime/file_name.h"
#include "services/paths.h"
#include "win32/code_page.h"
#include "win32/disk.h"

namespace ze {
namespace {

// The name said nothing that a file system could take: too long, or not a name at all.
bool IsRefusedName(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
           error == ERROR_FILENAME_EXCED_RANGE || error == ERROR_INVALID_NAME;
}

// For a final name as long as the folder takes: names of its length, each the mark and the final
// name less one character. That is a letter, a digit or one that comes again, so that the file
// system still sees every kind of character; for want of one, the last.
std::vector<std::string> NamesOfTheSameLength(const std::string& name) {
    std::vector<std::string> names;
    for (size_t at = 0; at < name.size(); ++at) {
        const char c = name[at];
        const bool tested = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                            (c >= 'a' && c <= 'z') || std::ranges::count(name, c) > 1;
        const std::string standIn = kTemporaryMark + name.substr(0, at) + name.substr(at + 1);
        if ((tested || (at == name.size() - 1 && names.empty())) &&
            std::ranges::find(names, standIn) == names.end()) {
            names.push_back(standIn);
        }
    }
    return names;
}

// What a run that was cut short left under the name is erased first, as any erase is; then the
// file is made new. A link of that name, which no erase removes, thus stops the save instead of
// leading it to the file that the link reaches. So does a name that another save holds open.
UniqueHandle CreateTemporary(const std::string& name) {
    std::ignore = EraseFile(name);
    return UniqueHandle{CreateFileA(name.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr)};
}

// Two marks and the final name: a file system that takes this name takes the final one too, and
// no page of a print job, which bears one mark, is in its way. Only where it is too long does a
// name of the final one's length stand in; where one is in use, the next is tried.
UniqueHandle CreateTemporaryFor(const std::string& fullName) {
    const std::string folder = FolderPart(fullName);
    const std::string name = NamePart(fullName);
    UniqueHandle file = CreateTemporary(folder + std::string(2, kTemporaryMark) + name);
    if (file || !IsRefusedName(GetLastError())) return file;
    for (const std::string& standIn : NamesOfTheSameLength(name)) {
        if ((file = CreateTemporary(folder + standIn))) break;
    }
    return file;
}

}  // namespace

std::optional<PendingFile> PendingFile::Create(const std::string& fullName, size_t size) {
    // Wine would create a longer one, which the rename could not take whole.
    if (fullName.size() >= MAX_PATH) return std::nullopt;
    UniqueHandle file = CreateTemporaryFor(fullName);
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
    // Create took no name of MAX_PATH characters or more, and no character becomes more than one
    // UTF-16 unit: the cut never shortens the name, it only keeps the copy within the buffer.
    const size_t length = ANSITOWIDE(name_).copy(request.info.FileName, MAX_PATH);
    request.info.FileNameLength = static_cast<DWORD>(length * sizeof(wchar_t));
    return SetFileInformationByHandle(file_.get(), FileRenameInfo, &request, sizeof request);
}

}  // namespace ze
