#include "win32/disk.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "runtime/file_name.h"
#include "runtime/text.h"
#include "win32/code_page.h"
#include "win32/handle.h"

namespace ze {
namespace {

// Some network file systems refuse larger transfers.
constexpr size_t kLargestTransfer = 16 << 20;

OsError Outcome(bool succeeded) { return succeeded ? kOk : static_cast<OsError>(GetLastError()); }

DWORD Low(uint64_t number) { return static_cast<DWORD>(number); }
DWORD High(uint64_t number) { return static_cast<DWORD>(number >> 32); }
DWORD TransferSize(size_t wanted) { return Low(std::min(wanted, kLargestTransfer)); }

// Given to a synchronous handle, this saves the call that would set the file pointer.
OVERLAPPED At(uint64_t offset) {
    OVERLAPPED position{};
    position.Offset = Low(offset);
    position.OffsetHigh = High(offset);
    return position;
}

class DiskFile final : public File {
public:
    explicit DiskFile(UniqueHandle handle) : handle_(std::move(handle)) {}

    // Windows frees the locks of a closed handle only when it gets round to it.
    ~DiskFile() override {
        while (!locks_.empty()) Unlock(locks_.back().offset, locks_.back().length);
    }

    OsResult<size_t> Read(uint64_t offset, std::span<char> buffer) override {
        size_t done = 0;
        while (done < buffer.size()) {
            const DWORD wanted = TransferSize(buffer.size() - done);
            OVERLAPPED position = At(offset + done);
            DWORD count = 0;
            const OsError error =
                Outcome(ReadFile(handle_.get(), &buffer[done], wanted, &count, &position));
            if (error != kOk && error != ERROR_HANDLE_EOF) return {.error = error};
            done += count;
            if (count < wanted) break;
        }
        return {done};
    }

    OsError Write(uint64_t offset, std::string_view bytes) override {
        while (!bytes.empty()) {
            OVERLAPPED position = At(offset);
            DWORD count = 0;
            const OsError error = Outcome(WriteFile(handle_.get(), bytes.data(),
                                                    TransferSize(bytes.size()), &count, &position));
            if (error != kOk) return error == ERROR_HANDLE_DISK_FULL ? kDiskFull : error;
            if (count == 0) return kDiskFull;
            offset += count;
            bytes.remove_prefix(count);
        }
        return kOk;
    }

    OsResult<uint64_t> Size() override {
        LARGE_INTEGER size{};
        const OsError error = Outcome(GetFileSizeEx(handle_.get(), &size));
        return {static_cast<uint64_t>(size.QuadPart), error};
    }

    OsError Resize(uint64_t size) override {
        const LARGE_INTEGER end{.QuadPart = static_cast<LONGLONG>(size)};
        return Outcome(SetFilePointerEx(handle_.get(), end, nullptr, FILE_BEGIN) &&
                       SetEndOfFile(handle_.get()));
    }

    OsError Flush() override { return Outcome(FlushFileBuffers(handle_.get())); }

    OsError Lock(uint64_t offset, uint64_t length) override {
        const OsError error =
            Outcome(LockFile(handle_.get(), Low(offset), High(offset), Low(length), High(length)));
        if (error == kOk) locks_.push_back({offset, length});
        return error;
    }

    OsError Unlock(uint64_t offset, uint64_t length) override {
        std::erase(locks_, Range{offset, length});
        return Outcome(
            UnlockFile(handle_.get(), Low(offset), High(offset), Low(length), High(length)));
    }

private:
    struct Range {
        uint64_t offset;
        uint64_t length;

        bool operator==(const Range&) const = default;
    };

    UniqueHandle handle_;
    std::vector<Range> locks_;
};

bool IsWhole(const std::string& name) { return name.find('\0') == std::string::npos; }

DWORD AccessRights(OpenMode::Access access) {
    return (access == OpenMode::kWrite ? 0 : GENERIC_READ) |
           (access == OpenMode::kRead ? 0 : GENERIC_WRITE);
}

DWORD Disposition(OpenMode::Creation creation) {
    switch (creation) {
        case OpenMode::kCreateOrEmpty: return CREATE_ALWAYS;
        case OpenMode::kCreateNew: return CREATE_NEW;
        case OpenMode::kExisting: break;
    }
    return OPEN_EXISTING;
}

// The system spells a character that the code page lacks as "?", or else as one that looks like
// it. A separator that came about so would turn the name into a path to some other file.
std::string WithoutSeparators(std::string name) {
    std::ranges::replace_if(
        name, [](char c) { return c == '\\' || c == '/' || c == ':'; }, '?');
    return name;
}

DirectoryEntry ToEntry(const WIN32_FIND_DATAA& found) {
    const auto has = [&](DWORD attribute) { return (found.dwFileAttributes & attribute) != 0; };
    return {.name = WithoutSeparators(found.cFileName),
            .size = uint64_t{found.nFileSizeHigh} << 32 | found.nFileSizeLow,
            .isFolder = has(FILE_ATTRIBUTE_DIRECTORY),
            .isHidden = has(FILE_ATTRIBUTE_HIDDEN),
            .isSystem = has(FILE_ATTRIBUTE_SYSTEM),
            .isLink = has(FILE_ATTRIBUTE_REPARSE_POINT)};
}

std::string InCapitals(std::string text) {
    CharUpperBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

// Windows also tries a mask on the short alias of a name, so that "*1" finds CHESSBOARD as
// CHESSB~1. An erase would then take files that nobody meant.
bool FitsOnlyByAlias(const WIN32_FIND_DATAA& found, const std::string& pattern) {
    std::string mask = InCapitals(NamePart(pattern));
    if (!found.cAlternateFileName[0] || mask.find_first_of("*?") == mask.npos) return false;

    // At the end of a mask these may stand for nothing: "A??" and "A.*" both fit "A".
    const std::string name = InCapitals(found.cFileName);
    const std::string_view spare = Contains(name, ".") ? "*? " : "*? .";
    for (; !MatchesWildcards(name, mask); mask.pop_back()) {
        if (mask.empty() || spare.find(mask.back()) == spare.npos) return true;
    }
    return false;
}

std::string FullNameOf(const std::string& name) {
    if (!IsWhole(name)) return {};
    std::string full(MAX_PATH, '\0');
    const DWORD length = GetFullPathNameA(name.c_str(), MAX_PATH, full.data(), nullptr);
    full.resize(length < MAX_PATH ? length : 0);
    return full;
}

// Others may go on using the file, as they may while DeleteFileA takes it.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

UniqueHandle OpenExisting(const std::string& name, DWORD access, DWORD flags) {
    return UniqueHandle{
        CreateFileA(name.c_str(), access, kShareAll, nullptr, OPEN_EXISTING, flags, nullptr)};
}

// The system takes no path longer than this.
constexpr DWORD kLongestPath = 32767;

// The path that `call` writes into a buffer of the size that it is given; nothing when the call
// fails. Too small a buffer makes it answer the room that it needs; Wine's ANSI calls leave the
// terminating NUL out of that count, so each new buffer has one more, whatever the call. A path
// that grows meanwhile is given one more chance, and then counts as unreadable: nothing here asks
// again for ever.
template <class Call>
std::optional<std::wstring> PathFrom(Call call) {
    std::wstring path(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 3; ++attempt) {
        const DWORD length = call(path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return std::nullopt;
        if (length < path.size()) return path.substr(0, length);
        if (length > kLongestPath) break;
        path.resize(length + 1);
    }
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return std::nullopt;
}

std::optional<std::wstring> FullWideName(const std::wstring& name) {
    return PathFrom([&](wchar_t* buffer, DWORD size) {
        return GetFullPathNameW(name.c_str(), size, buffer, nullptr);
    });
}

// The full name of an open file or folder, with every link on the way followed, in the form that
// FullWideName gives.
std::optional<std::wstring> FinalName(HANDLE handle) {
    std::optional<std::wstring> name = PathFrom([&](wchar_t* buffer, DWORD size) {
        return GetFinalPathNameByHandleW(handle, buffer, size, VOLUME_NAME_DOS);
    });
    if (name && name->starts_with(LR"(\\?\UNC\)")) return LR"(\\)" + name->substr(8);
    if (name && name->starts_with(LR"(\\?\)")) return name->substr(4);
    return name;
}

// A full name as the wide calls take it at any length.
std::wstring LongForm(const std::wstring& full) {
    if (full.starts_with(LR"(\\?\)") || full.starts_with(LR"(\\.\)")) return full;
    if (full.starts_with(LR"(\\)")) return LR"(\\?\UNC\)" + full.substr(2);
    return LR"(\\?\)" + full;
}

// A folder may be named with a separator at its end, which its listing does not spell; a root keeps
// its own.
std::string WithoutFinalSeparators(std::string name) {
    while (name.size() > 1 && (name.ends_with('\\') || name.ends_with('/')) &&
           !name.ends_with(":\\") && !name.ends_with(":/")) {
        name.pop_back();
    }
    return name;
}

// Whether the open file is another than the one of that name: one that a link of that name leads
// to. Windows opens a link itself when asked to; Wine does not know the host's links as links,
// and always opens what they lead to. An alias or another case of the name is no other file, as
// the folder's listing, which gives the entry's own name, tells. Names are compared exactly, as
// the wide texts that they are: Wine calls every folder blind to case, and yet on the host's
// "target" may be a link to "TARGET". Where a file system gives no final names, nothing says that
// the file is another, and it is erased as DeleteFileA would erase it; but a name that cannot be
// read, or a folder that cannot be listed, says nothing for it, and it stays.
bool IsAnotherFile(HANDLE file, const std::string& name) {
    const std::optional<std::wstring> opened = FinalName(file);
    if (!opened) return GetLastError() == ERROR_FILENAME_EXCED_RANGE;
    const std::optional<std::wstring> full = FullWideName(ANSITOWIDE(name));
    if (!full) return true;
    if (*opened == *full) return false;

    const std::wstring folderName = full->substr(0, full->rfind(L'\\') + 1);
    const UniqueHandle folder{CreateFileW(LongForm(folderName).c_str(), 0, kShareAll, nullptr,
                                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
    std::optional<std::wstring> inFolder = folder ? FinalName(folder.get()) : std::nullopt;
    if (!inFolder) return true;
    if (!inFolder->ends_with(L'\\')) *inFolder += L'\\';
    if (*opened == *inFolder + full->substr(folderName.size())) return false;

    WIN32_FIND_DATAW found;
    const UniqueFind listing{FindFirstFileExW(LongForm(*full).c_str(), FindExInfoBasic, &found,
                                              FindExSearchNameMatch, nullptr, 0)};
    return !listing || *opened != *inFolder + found.cFileName;
}

OsError MarkForDeletion(HANDLE file, bool marked = true) {
    FILE_DISPOSITION_INFO erase{.DeleteFile = marked};
    return Outcome(SetFileInformationByHandle(file, FileDispositionInfo, &erase, sizeof erase));
}

// Never over an existing file.
OsError RenameTo(HANDLE file, const std::wstring& full) {
    const std::wstring name = LongForm(full);
    std::vector<char> request(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t));
    auto& rename = *reinterpret_cast<FILE_RENAME_INFO*>(request.data());
    rename.FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    name.copy(rename.FileName, name.size());
    return Outcome(SetFileInformationByHandle(file, FileRenameInfo, &rename,
                                              static_cast<DWORD>(request.size())));
}

OsError CopyContents(HANDLE from, HANDLE to) {
    std::vector<char> block(1 << 20);
    for (;;) {
        DWORD count = 0;
        if (!ReadFile(from, block.data(), static_cast<DWORD>(block.size()), &count, nullptr))
            return Outcome(false);
        if (count == 0) return kOk;
        DWORD written = 0;
        if (!WriteFile(to, block.data(), count, &written, nullptr)) return Outcome(false);
        if (written < count) return kDiskFull;
    }
}

// No rename leaves its volume. A file is moved to another as a copy, read through the handle that
// was checked and flushed, and only then is that same handle's file erased. Folders stay.
OsError MoveAcross(HANDLE file, const std::wstring& full) {
    const UniqueHandle source{ReOpenFile(file, GENERIC_READ, kShareAll, FILE_FLAG_SEQUENTIAL_SCAN)};
    FILE_BASIC_INFO basic{};
    if (!source || !GetFileInformationByHandleEx(source.get(), FileBasicInfo, &basic, sizeof basic))
        return Outcome(false);
    if (basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) return ERROR_NOT_SAME_DEVICE;
    const UniqueHandle copy{CreateFileW(LongForm(full).c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (!copy) return GetLastError() == ERROR_FILE_EXISTS ? ERROR_ALREADY_EXISTS : Outcome(false);
    // A file that cannot be erased, such as a read-only one, stays where it is. Its times and
    // attributes go last, when the copy can still be taken back.
    OsError error = CopyContents(source.get(), copy.get());
    if (error == kOk) error = Outcome(FlushFileBuffers(copy.get()));
    const bool erased = error == kOk && (error = MarkForDeletion(file)) == kOk;
    if (error == kOk) {
        error =
            Outcome(SetFileInformationByHandle(copy.get(), FileBasicInfo, &basic, sizeof basic));
    }
    if (error == kOk) return kOk;
    if (erased) MarkForDeletion(file, false);
    MarkForDeletion(copy.get());
    return error;
}

class DiskFileSystem final : public FileSystem {
public:
    OsResult<std::unique_ptr<File>> Open(const std::string& name, OpenMode mode) override {
        if (!IsWhole(name)) return {.error = ERROR_INVALID_NAME};
        const DWORD sharing = !mode.shared    ? 0
                              : mode.erasable ? kShareAll
                                              : FILE_SHARE_READ | FILE_SHARE_WRITE;
        UniqueHandle handle{CreateFileA(name.c_str(), AccessRights(mode.access), sharing, nullptr,
                                        Disposition(mode.creation), FILE_ATTRIBUTE_NORMAL,
                                        nullptr)};
        if (!handle) return {.error = Outcome(false)};
        return {std::make_unique<DiskFile>(std::move(handle))};
    }

    OsError Erase(const std::string& name) override { return EraseFile(name); }

    OsError Rename(const std::string& from, const std::string& to) override {
        return RenameFile(from, to);
    }

    std::vector<DirectoryEntry> List(const std::string& pattern) override {
        if (!IsWhole(pattern)) return {};
        std::vector<DirectoryEntry> entries;
        WIN32_FIND_DATAA found{};
        const UniqueFind search{FindFirstFileA(pattern.c_str(), &found)};
        for (bool more{search}; more; more = FindNextFileA(search.get(), &found)) {
            if (!FitsOnlyByAlias(found, pattern)) entries.push_back(ToEntry(found));
        }
        return entries;
    }

    std::string FullName(const std::string& name) override { return FullNameOf(name); }
};

}  // namespace

// The file that was looked at is the one erased: a link put in its place meanwhile changes nothing.
OsError EraseFile(const std::string& name) {
    if (!IsWhole(name)) return ERROR_INVALID_NAME;
    const auto file = OpenExisting(name, DELETE, FILE_FLAG_OPEN_REPARSE_POINT);
    if (!file) return Outcome(false);
    if (IsAnotherFile(file.get(), name)) return ERROR_CANT_ACCESS_FILE;
    return MarkForDeletion(file.get());
}

// Likewise the file that was looked at is the one renamed.
OsError RenameFile(const std::string& source, const std::string& to) {
    if (!IsWhole(source) || !IsWhole(to)) return ERROR_INVALID_NAME;
    const std::string from = WithoutFinalSeparators(source);
    const auto file =
        OpenExisting(from, DELETE, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS);
    if (!file) return Outcome(false);
    if (IsAnotherFile(file.get(), from)) return ERROR_CANT_ACCESS_FILE;
    const std::optional<std::wstring> target = FullWideName(ANSITOWIDE(to));
    if (!target) return Outcome(false);
    const OsError error = RenameTo(file.get(), *target);
    return error == ERROR_NOT_SAME_DEVICE ? MoveAcross(file.get(), *target) : error;
}

// As RemoveDirectoryA, on an empty folder only, but through a handle that was checked: a link of
// the name, which Wine would follow to an empty folder elsewhere and remove that, stays.
OsError RemoveEmptyFolder(std::string name) {
    if (!IsWhole(name)) return ERROR_INVALID_NAME;
    name = WithoutFinalSeparators(std::move(name));
    const auto folder =
        OpenExisting(name, DELETE, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS);
    if (!folder) return Outcome(false);
    if (IsAnotherFile(folder.get(), name)) return ERROR_CANT_ACCESS_FILE;
    FILE_BASIC_INFO basic{};
    if (!GetFileInformationByHandleEx(folder.get(), FileBasicInfo, &basic, sizeof basic))
        return Outcome(false);
    if (!(basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return ERROR_DIRECTORY;
    return MarkForDeletion(folder.get());
}

FileSystem& Disk() {
    static DiskFileSystem disk;
    return disk;
}

}  // namespace ze
