/*
 * Carries out file work through `fileSystem`, which must be set before the first call. Opening,
 * reading, writing, erasing and renaming pass their outcome through Succeeded, which stores the
 * code for FERROR on success too, so a later step overwrites an earlier failure. Listings and the
 * current-folder queries leave that code untouched. A handle's position moves on by the bytes read
 * or written.
 */
#include "runtime/files.h"

#include <algorithm>

namespace ze {
namespace {

constexpr OsError kInvalidHandle = 6;

OsError lastError = kOk;

bool Succeeded(OsError error) {
    lastError = error;
    return error == kOk;
}

bool HasDrive(std::string_view path) { return path.size() >= 2 && path[1] == ':'; }

}  // namespace

OsError FERROR() { return lastError; }

bool FILE(std::string_view name) {
    // The name part is tested first because DIRECTORY would take "C:\DATI\" for everything in that
    // folder.
    return !NamePart(name).empty() && !DIRECTORY(name, {.hidden = true, .system = true}).empty();
}

std::vector<DirectoryEntry> DIRECTORY(std::string_view pattern, Listing also) {
    auto entries =
        fileSystem->List(ApplyNameCase(pattern) + (NamePart(pattern).empty() ? "*" : ""));
    std::erase_if(entries, [also](const DirectoryEntry& entry) {
        return (entry.isFolder && !also.folders) || (entry.isHidden && !also.hidden) ||
               (entry.isSystem && !also.system);
    });
    return entries;
}

int FERASE(std::string_view name) {
    return Succeeded(fileSystem->Erase(ApplyNameCase(name))) ? 0 : -1;
}

int FRENAME(std::string_view from, std::string_view to) {
    return Succeeded(fileSystem->Rename(ApplyNameCase(from), ApplyNameCase(to))) ? 0 : -1;
}

std::optional<std::string> MEMOREAD(std::string_view name) {
    FileHandle handle = FOPEN(name, {.shared = true});
    if (!handle) return std::nullopt;
    const auto size = handle.file->Size();
    if (!Succeeded(size.error)) return std::nullopt;
    std::string bytes = FREAD(handle, std::min<uint64_t>(size.value, SIZE_MAX));
    // An empty result may also come from an empty file, so the stored code decides.
    if (lastError != kOk) return std::nullopt;
    return bytes;
}

bool MEMOWRIT(std::string_view name, std::string_view bytes) {
    FileHandle handle = FCREATE(name);
    return handle && FWRITE(handle, bytes);
}

FileHandle FOPEN(std::string_view name, OpenMode mode) {
    auto opened = fileSystem->Open(ApplyNameCase(name), mode);
    if (!Succeeded(opened.error)) return {};
    return {std::move(opened.value)};
}

FileHandle FCREATE(std::string_view name) {
    return FOPEN(name, {.access = OpenMode::kReadWrite, .creation = OpenMode::kCreateOrEmpty});
}

FileHandle CreateOwnFile(std::string_view name, OpenMode::Access access) {
    const bool erased = FERASE(name) == 0 || FERROR() == kFileNotFound;
    // Kept now, because the FOPEN below overwrites the stored code.
    const OsError refusal = FERROR();
    FileHandle file = FOPEN(name, {.access = access, .creation = OpenMode::kCreateNew});
    if (!file && !erased) lastError = refusal;
    return file;
}

bool ClearOwnName(std::string_view name) {
    FileHandle made = CreateOwnFile(name);
    if (!made) return false;
    // The handle shares the file with nobody, so it is closed before the erase.
    FCLOSE(made);
    return FERASE(name) == 0;
}

std::string FREAD(FileHandle& handle, size_t count) {
    if (!Succeeded(handle ? kOk : kInvalidHandle)) return {};
    std::string bytes(count, '\0');
    const auto read = handle.file->Read(handle.position, bytes);
    // After a failure nothing remains, and so the position below stays where it was.
    bytes.resize(Succeeded(read.error) ? read.value : 0);
    handle.position += bytes.size();
    return bytes;
}

bool FWRITE(FileHandle& handle, std::string_view bytes) {
    if (!Succeeded(handle ? handle.file->Write(handle.position, bytes) : kInvalidHandle))
        return false;
    handle.position += bytes.size();
    return true;
}

std::string CURDRIVE() {
    const std::string folder = fileSystem->FullName(".");
    return folder.substr(0, HasDrive(folder) ? 1 : 0);
}

std::string CURDIR(std::string_view drive) {
    // Only the first character of `drive` counts, so "D" and "D:" both ask for "D:.".
    std::string folder = fileSystem->FullName(drive.empty() ? "." : drive[0] + std::string(":."));
    // "C:\DATI" ends as "DATI". "\\SERVER\SHARE" loses one backslash, so that an empty drive, a
    // backslash and this result still make the full name.
    if (HasDrive(folder)) folder.erase(0, 2);
    if (folder.starts_with('\\')) folder.erase(0, 1);
    if (folder.ends_with('\\')) folder.pop_back();
    return folder;
}

}  // namespace ze
