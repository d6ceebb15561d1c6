#include "tables/data_file.h"

#include <algorithm>
#include <thread>

#include "runtime/file_name.h"
#include "tables/faults.h"

namespace ze::tables {
namespace {

constexpr size_t kLargestBlock = 256 << 10;

// Reading across a gap of this size is cheaper than one more call.
constexpr size_t kLargestGap = 8 << 10;

}  // namespace

DataFile::DataFile(std::string_view name, OpenMode mode)
    : name_(ApplyNameCase(name)), path_(fileSystem->FullName(name_)), mode_(mode) {
    auto [file, error] = fileSystem->Open(name_, mode);
    if (error)
        throw FileError(mode.creation == OpenMode::kExisting ? kOpenFault : kCreateFault, name_,
                        error);
    file_ = std::move(file);
}

void DataFile::Read(uint64_t offset, std::span<char> buffer) {
    Require(ReadUpTo(offset, buffer) == buffer.size());
}

std::string DataFile::Read(uint64_t offset, size_t length) {
    std::string bytes(length, '\0');
    Read(offset, bytes);
    return bytes;
}

size_t DataFile::ReadUpTo(uint64_t offset, std::span<char> buffer) {
    const auto [count, error] = file_->Read(offset, buffer);
    if (error) throw FileError(kReadFault, name_, error);
    return count;
}

void DataFile::Write(uint64_t offset, std::string_view bytes) {
    needsFlush_ = true;
    CheckWrite(file_->Write(offset, bytes));
}

uint64_t DataFile::Size() {
    const auto [size, error] = file_->Size();
    if (error) throw FileError(kReadFault, name_, error);
    return size;
}

void DataFile::Resize(uint64_t size) {
    needsFlush_ = true;
    CheckWrite(file_->Resize(size));
}

void DataFile::Flush() {
    if (needsFlush_) CheckWrite(file_->Flush());
    needsFlush_ = false;
}

RangeLock DataFile::TryLock(uint64_t offset, uint64_t length, std::chrono::milliseconds patience) {
    if (!IsShared()) return RangeLock{file_.get()};
    using Clock = std::chrono::steady_clock;
    Clock::time_point deadline;
    while (const OsError error = file_->Lock(offset, length)) {
        if (error != kLockViolation) throw FileError(kLockFault, name_, error);
        if (deadline == Clock::time_point{}) deadline = Clock::now() + patience;
        if (Clock::now() >= deadline) return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return RangeLock{file_.get(), {offset, length}};
}

RangeLock DataFile::LockContent() {
    RangeLock lock = TryLock(kContentLock, 1, contentPatience);
    if (!lock) throw FileError(kLockFault, name_, kLockViolation);
    return lock;
}

void DataFile::Discard() {
    file_.reset();
    std::ignore = fileSystem->Erase(name_);
}

void DataFile::ThrowCorrupt() const { throw FileError(kCorrupt, name_); }

void DataFile::ThrowFull() const { throw FileError(kWriteFault, name_, kDiskFull); }

void DataFile::CheckWrite(OsError error) const {
    if (error) throw FileError(kWriteFault, name_, error);
}

std::string_view ReadAhead::Read(uint64_t offset, size_t length, uint64_t limit) {
    const uint64_t end = start_ + block_.size();
    if (offset < start_ || offset + length > end) {
        const bool isSteady = offset >= start_ && offset <= end + kLargestGap;
        const size_t grown = isSteady ? std::min(2 * block_.size(), kLargestBlock) : 0;
        const uint64_t newEnd = std::max(offset + length, std::min(offset + grown, limit));

        // Taken out meanwhile, so that a failed read leaves nothing that looks like data.
        std::string block = std::exchange(block_, {});
        block.resize(static_cast<size_t>(newEnd - offset));
        block.resize(file_.ReadUpTo(offset, block));
        file_.Require(block.size() >= length);
        block_ = std::move(block);
        start_ = offset;
    }
    return std::string_view{block_}.substr(static_cast<size_t>(offset - start_), length);
}

}  // namespace ze::tables
