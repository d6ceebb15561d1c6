/*
 * Keeps each file as a Node in a map under its upper-case full name, and hands out OpenFile
 * objects that refer to that Node, so that two opens of one file see the same bytes and locks.
 * FullName and Key bring the spellings of a name to one form before a lookup. Opening, erasing,
 * renaming and most calls on an open file pass through NextOperation, which counts them, may run a
 * test's action and may return a fault. Erase and Rename refuse an open file, and a std::map never
 * moves its elements, so an OpenFile's reference holds until it closes.
 */
#include "support/memory_file_system.h"

#include <algorithm>
#include <utility>

#include "runtime/text.h"

namespace ze {
namespace {

constexpr OsError kNotLocked = 158;
constexpr OsError kAlreadyExists = 183;
// StopAt fails operations with this code, by which Write knows that not even half of an extension
// may be left behind.
constexpr OsError kProcessAborted = 1067;

// The root is its own parent: "C:" holds no backslash, so rfind gives npos and substr keeps it
// all. FullName relies on this when there is one ".." too many, and List to leave the root out.
std::string ParentOf(const std::string& fullName) {
    return fullName.substr(0, fullName.rfind('\\'));
}

std::string LastPartOf(const std::string& fullName) {
    return fullName.substr(fullName.rfind('\\') + 1);
}

// As on Windows, a final ".*" also fits a name without an extension.
bool Matches(std::string_view name, std::string_view mask) {
    return MatchesWildcards(name, mask) ||
           (mask.ends_with(".*") && MatchesWildcards(name, mask.substr(0, mask.size() - 2)));
}

}  // namespace

class MemoryFileSystem::OpenFile : public File {
public:
    OpenFile(MemoryFileSystem& system, Node& node, OpenMode mode)
        : system_(system), node_(node), access_(mode.access) {
        ++node_.opens;
        // Open admits a second OpenFile only when both sides share, so the flag is true of whoever
        // has the file open. One left over from an earlier open does not matter, since Open reads
        // it only while opens is above 0.
        node_.exclusive = !mode.shared;
    }

    ~OpenFile() override {
        --node_.opens;
        std::erase_if(node_.locks, [this](const Range& lock) { return lock.owner == this; });
    }

    OsResult<size_t> Read(uint64_t offset, std::span<char> buffer) override {
        if (const OsError error = system_.NextOperation()) return {.error = error};
        if (access_ == OpenMode::kWrite) return {.error = kAccessDenied};
        if (IsLocked(offset, buffer.size(), this)) return {.error = kLockViolation};
        if (offset >= node_.bytes.size()) return {};
        // Gives as much as there is: of 10 bytes, a read of 4 at offset 8 returns 2. The check
        // above is needed because copy throws when the offset lies beyond the end.
        return {node_.bytes.copy(buffer.data(), buffer.size(), offset)};
    }

    OsError Write(uint64_t offset, std::string_view bytes) override {
        if (access_ == OpenMode::kRead) return kAccessDenied;
        if (IsLocked(offset, bytes.size(), this)) return kLockViolation;
        const OsError error = system_.NextOperation();
        const uint64_t end = offset + bytes.size();
        if (error) {
            const uint64_t size = node_.bytes.size();
            if (error == kProcessAborted || offset > size || end <= size) return error;
            // Drops half of the extension, rounded up, and lets the rest be written although the
            // error is returned. With 10 bytes in the file, 6 written at 8 would end at 14; of the
            // 4 new bytes 2 are dropped, and the file ends up with 12.
            bytes.remove_suffix((end - size + 1) / 2);
        }
        // A write that starts beyond the end fills the gap with zero bytes. The string must grow
        // first, since copy writes straight into its storage.
        if (offset + bytes.size() > node_.bytes.size()) node_.bytes.resize(offset + bytes.size());
        bytes.copy(node_.bytes.data() + offset, bytes.size());
        node_.flushed = false;
        return error;
    }

    OsResult<uint64_t> Size() override { return {node_.bytes.size(), system_.NextOperation()}; }

    OsError Resize(uint64_t size) override {
        if (const OsError error = system_.NextOperation()) return error;
        if (access_ == OpenMode::kRead) return kAccessDenied;
        node_.bytes.resize(size);
        node_.flushed = false;
        return kOk;
    }

    OsError Flush() override {
        if (const OsError error = system_.NextOperation()) return error;
        if (access_ == OpenMode::kRead) return kAccessDenied;
        node_.flushed = true;
        return kOk;
    }

    OsError Lock(uint64_t offset, uint64_t length) override {
        if (const OsError error = system_.NextOperation()) return error;
        // With no owner excepted, a file's own locks also stand in the way of a new one, while its
        // reads and writes pass through them.
        if (IsLocked(offset, length, nullptr)) return kLockViolation;
        node_.locks.push_back({this, offset, length});
        return kOk;
    }

    OsError Unlock(uint64_t offset, uint64_t length) override {
        // Only the exact range is released: after a lock of 10 bytes at 0, unlocking 5 at 0
        // answers kNotLocked and the lock stays.
        const auto isIt = [&](const Range& lock) {
            return lock.owner == this && lock.offset == offset && lock.length == length;
        };
        return std::erase_if(node_.locks, isIt) ? kOk : kNotLocked;
    }

private:
    bool IsLocked(uint64_t offset, uint64_t length, const OpenFile* except) const {
        return std::any_of(node_.locks.begin(), node_.locks.end(), [&](const Range& lock) {
            // The ranges exclude their ends, so neighbours do not clash: with 5 bytes locked at
            // 10, a read of 5 at 5 is let through, and one of 6 is not.
            return lock.owner != except && lock.offset < offset + length &&
                   offset < lock.offset + lock.length;
        });
    }

    MemoryFileSystem& system_;
    Node& node_;
    OpenMode::Access access_;
};

MemoryFileSystem::MemoryFileSystem() {
    // The root is kept as "C:", without its backslash, which is just what ParentOf gives for
    // "C:\DATA".
    MakeFolder("C:\\");
    MakeFolder(std::string(kCurrentFolder));
}

OsResult<std::unique_ptr<File>> MemoryFileSystem::Open(const std::string& name, OpenMode mode) {
    if (const OsError error = NextOperation()) return {.error = error};
    const std::string key = Key(name);
    if (folders_.contains(key)) return {.error = kAccessDenied};
    if (files_.contains(key)) {
        if (mode.creation == OpenMode::kCreateNew) return {.error = kFileExists};
    } else if (mode.creation == OpenMode::kExisting || !HasFolderFor(key)) {
        return {.error = Missing(key)};
    }
    Node& node = Make(name);
    // Comes before the emptying, so that a refused open leaves the contents alone. A file that
    // Make has just added has no opens and cannot be refused here.
    if (node.opens > 0 && (node.exclusive || !mode.shared)) return {.error = kSharingViolation};
    if (mode.creation == OpenMode::kCreateOrEmpty) node.bytes.clear();
    return {std::make_unique<OpenFile>(*this, node, mode)};
}

OsError MemoryFileSystem::Erase(const std::string& name) {
    if (const OsError error = NextOperation()) return error;
    const auto file = files_.find(Key(name));
    if (file == files_.end()) return Missing(Key(name));
    if (file->second.opens > 0) return kSharingViolation;
    files_.erase(file);
    return kOk;
}

OsError MemoryFileSystem::Rename(const std::string& from, const std::string& to) {
    if (const OsError error = NextOperation()) return error;
    const auto file = files_.find(Key(from));
    if (file == files_.end()) return Missing(Key(from));
    if (file->second.opens > 0) return kSharingViolation;
    if (Exists(to) || folders_.contains(Key(to))) return kAlreadyExists;
    if (!HasFolderFor(Key(to))) return kPathNotFound;
    // Adding to a std::map leaves the iterator to the old file valid, so its bytes can be moved
    // first and the entry erased after. The new entry takes its spelling from the new name.
    Make(to).bytes = std::move(file->second.bytes);
    files_.erase(file);
    return kOk;
}

std::vector<DirectoryEntry> MemoryFileSystem::List(const std::string& pattern) {
    const std::string wanted = Key(pattern);
    const auto isWanted = [&](const std::string& key) {
        // The pattern has become a full name as well, so "*.dbf" is looked for as "C:\DATA\*.DBF":
        // the folder must be equal, and only the last part is matched. Subfolders are not
        // searched.
        return key != ParentOf(key) && ParentOf(key) == ParentOf(wanted) &&
               Matches(LastPartOf(key), LastPartOf(wanted));
    };
    std::vector<DirectoryEntry> entries;
    for (const auto& [key, name] : folders_) {
        if (isWanted(key)) entries.push_back({.name = name, .isFolder = true});
    }
    for (const auto& [key, node] : files_) {
        if (isWanted(key)) entries.push_back({.name = node.name, .size = node.bytes.size()});
    }
    return entries;
}

std::string MemoryFileSystem::FullName(const std::string& name) {
    if (name.empty()) return "";
    std::string path = STRTRAN(name, "/", "\\");
    if (path[0] == '\\') {
        path.insert(0, kCurrentFolder.substr(0, 2));
    } else if (path.find(':') != 1) {
        path.insert(0, std::string(kCurrentFolder) + '\\');
    }
    std::string full = path.substr(0, 2);
    // Builds the name part by part. From C:\DATA, "..\.\Old. \a.txt" goes to C:\DATA, back to C:,
    // past the single dot, then to C:\Old and C:\Old\a.txt. Parts of nothing but dots and blanks
    // have a kept of 0 and add nothing.
    for (size_t start = 2; start < path.size();) {
        const size_t end = std::min(path.find('\\', start), path.size());
        const std::string part = path.substr(start, end - start);
        const size_t kept = part.find_last_not_of(". ") + 1;
        if (part == "..") full = ParentOf(full);
        if (kept > 0) full += '\\' + part.substr(0, kept);
        start = end + 1;
    }
    return full;
}

void MemoryFileSystem::MakeFolder(const std::string& name) {
    folders_[Key(name)] = LastPartOf(FullName(name));
}

bool MemoryFileSystem::Exists(const std::string& name) { return files_.contains(Key(name)); }

std::string& MemoryFileSystem::Bytes(const std::string& name) { return Make(name).bytes; }

bool MemoryFileSystem::IsFlushed(const std::string& name) { return files_.at(Key(name)).flushed; }

void MemoryFileSystem::FailAt(int operation, OsError error) { fault_ = {operation, error, false}; }

void MemoryFileSystem::StopAt(int operation) { fault_ = {operation, kProcessAborted, true}; }

bool MemoryFileSystem::Mend() {
    interruption_.reset();
    const std::optional<Fault> fault = std::exchange(fault_, std::nullopt);
    // The countdown reaches 0 at the chosen operation: after FailAt(3) and two operations it is
    // still 1, and the answer is false.
    return fault && fault->countdown <= 0;
}

std::string MemoryFileSystem::Key(const std::string& name) { return UPPER(FullName(name)); }

bool MemoryFileSystem::HasFolderFor(const std::string& key) const {
    return folders_.contains(ParentOf(key));
}

OsError MemoryFileSystem::Missing(const std::string& key) const {
    return HasFolderFor(key) ? kFileNotFound : kPathNotFound;
}

MemoryFileSystem::Node& MemoryFileSystem::Make(const std::string& name) {
    // An entry that exists is left as it is, with the spelling it was created under, so callers
    // need not know whether the file is new.
    return files_.try_emplace(Key(name), Node{LastPartOf(FullName(name))}).first->second;
}

void MemoryFileSystem::InterruptAt(int operation, std::function<void()> action) {
    interruption_.emplace(operation, std::move(action));
}

OsError MemoryFileSystem::NextOperation() {
    if (interruption_ && --interruption_->first == 0) {
        const std::function<void()> action = std::move(interruption_->second);
        // Cleared before the action runs, so that the action's own operations do not find it
        // again, and the action may set another. The local copy keeps the function alive
        // meanwhile.
        interruption_.reset();
        action();
    }
    if (!fault_) return kOk;
    // After FailAt(2) the calls see 1, 0 and -1, and only the second fails; after StopAt(2) the
    // third and later ones fail too.
    const int left = --fault_->countdown;
    return left == 0 || (left < 0 && fault_->lasting) ? fault_->error : kOk;
}

}  // namespace ze
