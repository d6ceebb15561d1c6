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
bool IsAnotherFile(HANDLE file, const std::wstring& full) {
    const std::optional<std::wstring> opened = FinalName(file);
    if (!opened) return GetLastError() == ERROR_FILENAME_EXCED_RANGE;
    if (*opened == full) return false;

    const std::wstring folderName = full.substr(0, full.rfind(L'\\') + 1);
    const UniqueHandle folder{CreateFileW(LongForm(folderName).c_str(), 0, kShareAll, nullptr,
                                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
    std::optional<std::wstring> inFolder = folder ? FinalName(folder.get()) : std::nullopt;
    if (!inFolder) return true;
    if (!inFolder->ends_with(L'\\')) *inFolder += L'\\';
    if (*opened == *inFolder + full.substr(folderName.size())) return false;

    WIN32_FIND_DATAW found;
    const UniqueFind listing{FindFirstFileExW(LongForm(full).c_str(), FindExInfoBasic, &found,
                                              FindExSearchNameMatch, nullptr, 0)};
    return !listing || *opened != *inFolder + found.cFileName;
}

bool IsAnotherFile(HANDLE file, const std::string& name) {
    const std::optional<std::wstring> full = FullWideName(ANSITOWIDE(name));
    return !full || IsAnotherFile(file, *full);
}

OsError MarkForDeletion(HANDLE file, bool marked = true) {
    FILE_DISPOSITION_INFO erase{.DeleteFile = marked};
    return Outcome(SetFileInformationByHandle(file, FileDispositionInfo, &erase, sizeof erase));
}

// Never over a file that the system sees; but under Wine it does not see a link whose target is
// missing, and takes its name.
OsError RenameTo(HANDLE file, const std::wstring& full) {
    const std::wstring name = LongForm(full);
    std::vector<char> request(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t));
    auto& rename = *reinterpret_cast<FILE_RENAME_INFO*>(request.data());
    rename.FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    name.copy(rename.FileName, name.size());
    return Outcome(SetFileInformationByHandle(file, FileRenameInfo, &rename,
                                              static_cast<DWORD>(request.size())));
}

// Wine shows a host's link whose target is missing to no listing and no attribute query, and yet
// a rename onto its name replaces it. Only a file made new there is refused, for the name is
// taken; one that could be made goes again as it is closed. Where nothing can be made there, for
// a folder that cannot be written say, the attributes tell what they see.
bool IsBorne(const std::wstring& full) {
    const std::wstring name = LongForm(full);
    const UniqueHandle probe{CreateFileW(name.c_str(), DELETE, 0, nullptr, CREATE_NEW,
                                         FILE_FLAG_DELETE_ON_CLOSE, nullptr)};
    if (probe) return false;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
           GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsSameFile(HANDLE file, const std::wstring& full) {
    const UniqueHandle other{CreateFileW(LongForm(full).c_str(), 0, kShareAll, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
    BY_HANDLE_FILE_INFORMATION mine{}, theirs{};
    return other && GetFileInformationByHandle(file, &mine) &&
           GetFileInformationByHandle(other.get(), &theirs) &&
           mine.dwVolumeSerialNumber == theirs.dwVolumeSerialNumber &&
           mine.nFileIndexHigh == theirs.nFileIndexHigh &&
           mine.nFileIndexLow == theirs.nFileIndexLow;
}

// Never onto a name that any entry of the folder bears, a link of any kind included. A name that
// the file bears itself, in another case, is left to the system, which may change the case.
OsError RenameToFree(HANDLE file, const std::wstring& full) {
    if (IsBorne(full) && !IsSameFile(file, full)) return ERROR_ALREADY_EXISTS;
    return RenameTo(file, full);
}

// A file that MakeTemporaryFor made is marked for deletion until the moment before it is renamed,
// so that a run killed meanwhile leaves it under its temporary name at worst. Where it does not
// take the name, it is marked again.
OsError GiveNameTo(HANDLE temporary, const std::wstring& full) {
    if (IsBorne(full)) return ERROR_ALREADY_EXISTS;
    OsError error = MarkForDeletion(temporary, false);
    if (error == kOk) error = RenameTo(temporary, full);
    if (error != kOk) MarkForDeletion(temporary);
    return error;
}

// As EraseFile, for a full name of any length.
OsError EraseFull(const std::wstring& full) {
    const UniqueHandle file{CreateFileW(LongForm(full).c_str(), DELETE, kShareAll, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr)};
    if (!file) return Outcome(false);
    if (IsAnotherFile(file.get(), full)) return ERROR_CANT_ACCESS_FILE;
    return MarkForDeletion(file.get());
}

// A file of the system's own, made new and shared with nobody. What a run that was cut short left
// under the name is erased, as any erase is, before the file is made: a link of that name, which
// no erase removes, thus stops the create instead of leading it to the file that the link reaches;
// so does a file of that name that its owner holds open.
UniqueHandle MakeOwn(const std::wstring& full, DWORD flags) {
    const std::wstring name = LongForm(full);
    const auto make = [&] {
        return UniqueHandle{CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL | flags, nullptr)};
    };
    UniqueHandle file = make();
    if (file || GetLastError() != ERROR_FILE_EXISTS) return file;
    if (EraseFull(full) != kOk) {
        SetLastError(ERROR_FILE_EXISTS);
        return file;
    }
    return make();
}

// The name said nothing that a file system could take: too long, or not a name at all.
bool IsRefusedName(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
           error == ERROR_FILENAME_EXCED_RANGE || error == ERROR_INVALID_NAME;
}

constexpr wchar_t kMark = kTemporaryMark;

// For a final name as long as the folder takes: names of its length, each the mark and the final
// name less one character. That is a letter, a digit or one that comes again, so that the file
// system still sees every kind of character; for want of one, the last.
std::vector<std::wstring> NamesOfTheSameLength(const std::wstring& name) {
    std::vector<std::wstring> names;
    for (size_t at = 0; at < name.size(); ++at) {
        const wchar_t c = name[at];
        const bool tested = (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') ||
                            (c >= L'a' && c <= L'z') || std::ranges::count(name, c) > 1;
        const std::wstring standIn = kMark + name.substr(0, at) + name.substr(at + 1);
        if ((tested || (at == name.size() - 1 && names.empty())) &&
            std::ranges::find(names, standIn) == names.end()) {
            names.push_back(standIn);
        }
    }
    return names;
}

// Two marks and the final name: a file system that takes this name takes the final one too, and
// no page of a print job, which bears one mark, is in its way. Only where it is too long does a
// name of the final one's length stand in; where one is in use, the next is tried.
UniqueHandle MakeTemporaryFor(const std::wstring& full) {
    const size_t split = full.rfind(L'\\') + 1;
    const std::wstring folder = full.substr(0, split);
    const std::wstring name = full.substr(split);
    UniqueHandle file = MakeOwn(folder + std::wstring(2, kMark) + name, 0);
    if (!file && IsRefusedName(GetLastError())) {
        for (const std::wstring& standIn : NamesOfTheSameLength(name)) {
            if ((file = MakeOwn(folder + standIn, 0))) break;
        }
    }
    if (file && MarkForDeletion(file.get()) != kOk) return {};
    return file;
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
// was checked, and made as a save is: under a temporary name, marked for deletion until it is
// whole and on the disk, and then renamed into place without replacing. Only then is that same
// handle's file erased. So however the run ends, the new name holds the whole file or nothing; at
// worst both names do. Folders stay.
OsError MoveAcross(HANDLE file, const std::wstring& full) {
    const UniqueHandle source{ReOpenFile(file, GENERIC_READ, kShareAll, FILE_FLAG_SEQUENTIAL_SCAN)};
    FILE_BASIC_INFO basic{};
    if (!source || !GetFileInformationByHandleEx(source.get(), FileBasicInfo, &basic, sizeof basic))
        return Outcome(false);
    if (basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) return ERROR_NOT_SAME_DEVICE;
    const UniqueHandle copy = MakeTemporaryFor(full);
    if (!copy) return Outcome(false);
    // A file that cannot be erased, such as a read-only one, stays where it is. Its times and
    // attributes go last, when the copy can still be taken back.
    OsError error = CopyContents(source.get(), copy.get());
    if (error == kOk) error = Outcome(FlushFileBuffers(copy.get()));
    if (error == kOk) error = GiveNameTo(copy.get(), full);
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

std::optional<std::wstring> FullWideNameOf(const std::string& name) {
    if (!IsWhole(name)) {
        SetLastError(ERROR_INVALID_NAME);
        return std::nullopt;
    }
    return FullWideName(ANSITOWIDE(name));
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
    const OsError error = RenameToFree(file.get(), *target);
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

bool IsNameTaken(const std::string& name) {
    const std::optional<std::wstring> full = FullWideNameOf(name);
    return !full || IsBorne(*full);
}

OsError GiveFinalName(HANDLE temporary, const std::string& name) {
    const std::optional<std::wstring> full = FullWideNameOf(name);
    return full ? GiveNameTo(temporary, *full) : Outcome(false);
}

UniqueHandle CreateTemporaryFor(const std::string& name) {
    const std::optional<std::wstring> full = FullWideNameOf(name);
    return full ? MakeTemporaryFor(*full) : UniqueHandle{};
}

UniqueHandle HoldOwnName(const std::string& name) {
    const std::optional<std::wstring> full = FullWideNameOf(name);
    return full ? MakeOwn(*full, FILE_FLAG_DELETE_ON_CLOSE) : UniqueHandle{};
}

FileSystem& Disk() {
    static DiskFileSystem disk;
    return disk;
}

}  // namespace ze
