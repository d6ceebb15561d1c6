// One of the engine's files. Its failures are thrown as error records that name it.
#pragma once

#include <chrono>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "runtime/file_system.h"

namespace ze::tables {

struct Unlocker {
    uint64_t offset = 0;
    uint64_t length = 0;  // 0 in a file that is not shared, where nothing needs locking

    void operator()(File* file) const {
        if (length != 0) file->Unlock(offset, length);
    }
};

// A lock on a range of bytes, or null. It must not outlive its file.
using RangeLock = std::unique_ptr<File, Unlocker>;

// How long to wait for another process to finish with a bag or a memo file. The longest it can
// need is for building an order.
inline std::chrono::milliseconds contentPatience = std::chrono::minutes(2);

class DataFile {
public:
    // Memo files and bags end before the byte whose lock guards their content.
    static constexpr uint64_t kContentLock = 0xFFFE'FFFF;

    DataFile(std::string_view name, OpenMode mode);

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    bool IsShared() const { return mode_.shared; }
    bool IsWritable() const { return mode_.access != OpenMode::kRead; }

    // A file that ends before the buffer is full is corrupt, except for ReadUpTo.
    void Read(uint64_t offset, std::span<char> buffer);
    std::string Read(uint64_t offset, size_t length);
    size_t ReadUpTo(uint64_t offset, std::span<char> buffer);

    void Write(uint64_t offset, std::string_view bytes);
    uint64_t Size();
    void Resize(uint64_t size);
    void Flush();

    // Null when somebody else holds a part of the range for longer than `patience`.
    RangeLock TryLock(uint64_t offset, uint64_t length, std::chrono::milliseconds patience = {});
    RangeLock LockContent();

    // Closes and removes a file whose making has failed.
    void Discard();

    // Throws the corruption error unless the file is as it should be.
    void Require(bool isSound) const {
        if (!isSound) ThrowCorrupt();
    }
    [[noreturn]] void ThrowCorrupt() const;
    [[noreturn]] void ThrowFull() const;

private:
    void CheckWrite(OsError error) const;

    std::string name_;
    std::string path_;
    OpenMode mode_;
    std::unique_ptr<File> file_;
    bool needsFlush_ = false;
};

// Serves small reads from blocks that grow for as long as the reads move steadily forward. It
// notices no writes, so it is kept no longer than its data can be trusted.
class ReadAhead {
public:
    explicit ReadAhead(DataFile& file) : file_(file) {}

    // Valid until the next call. It reads ahead no further than `limit`: Windows refuses a read
    // that touches another's lock, also beyond the end of the file.
    std::string_view Read(uint64_t offset, size_t length, uint64_t limit);
    void Clear() { block_.clear(); }

private:
    DataFile& file_;
    uint64_t start_ = 0;
    std::string block_;
};

}  // namespace ze::tables
