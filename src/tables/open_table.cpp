#include "tables/open_table.h"

#include "tables/faults.h"

namespace ze::tables {
namespace {

constexpr size_t kCopyBatchSize = 256 << 10;

}  // namespace

void OpenTable::WriteChanges() {
    const std::optional<CurrentRecord::Change> change = record.TakeChange();
    if (!change) return;
    const RecordImage before{record.RecordNumber(), change->before};
    const RecordImage after{before.number, change->after};
    navigator.NoteChange(before, after);
    orders.Change(
        [&](OpenBag& bag) { bag.Update(&before, after); },
        [&] { table.Write(after.number, after.bytes, after.bytes[0] != before.bytes[0]); });
}

// After a failure the caller will not set the remaining fields, and half a change is worse than
// none.
void OpenTable::Put(size_t field, const Value& value) {
    if (!MayChangeRecord()) return;
    try {
        if (!table.HoldsMemo(record.Bytes(), field, value)) table.Set(record.Edit(), field, value);
    } catch (...) {
        record.TakeChange();
        throw;
    }
}

void OpenTable::SetDeleted(bool isDeleted) {
    if (MayChangeRecord()) record.Edit()[0] = isDeleted ? kDeletedMark : kLiveMark;
}

// The blank record gets its keys at once, so that no order is ever short of a record.
void OpenTable::Append() {
    CheckWritable();
    const RangeLock appendLock = table.TryLockAppend();
    const RecordImage added{table.Count() + 1, table.blank()};
    if (!appendLock || !TakeRecordLock(added.number))
        throw FileError(kAppendRefused, table.file().name());

    // Left behind by a failure, the lock would keep everybody else from appending.
    RangeLock lock = std::move(recordLock_);
    navigator.Forget();
    orders.Change([&](OpenBag& bag) { bag.Update(nullptr, added); },
                  [&] { table.Append(added.bytes); });
    recordLock_ = std::move(lock);
    navigator.GoTo(added.number);
}

void OpenTable::Flush() {
    table.Flush();
    orders.Flush();
}

void OpenTable::Zap() {
    CheckWritable();
    if (table.file().IsShared()) throw FileError(kNotExclusive, table.file().name());
    navigator.GoTo(0);
    navigator.Forget();
    orders.Change([](OpenBag& bag) { bag.Clear(); }, [&] { table.Clear(); });
    record.SetBof();
}

void OpenTable::CopyTo(const std::string& file, OpenMode::Creation creation) {
    const RecordLayout& layout = table.layout();
    TableFile::Create(file, layout, creation);
    TableFile copy{file, {.access = OpenMode::kReadWrite}};
    TableFile::Reader reader{table};
    std::string batch;
    for (const uint32_t number : navigator.VisibleRecords()) {
        std::string bytes{reader.Read(number)};
        for (size_t i = 0; i < layout.fields().size(); ++i) {
            if (layout.fields()[i].type == FieldType::kMemo)
                copy.Set(bytes, i, table.Get(bytes, i));
        }
        batch += bytes;
        if (batch.size() >= kCopyBatchSize) copy.Append(std::exchange(batch, {}));
    }
    copy.Append(batch);
    copy.Flush();
    navigator.GoTo(0);
}

bool OpenTable::LockRecord() {
    if (record.IsEof()) return true;
    if (!TakeRecordLock(record.RecordNumber())) return false;
    record.Reread();
    return true;
}

// The system refuses a lock that overlaps one of our own, so the record's has to go first.
bool OpenTable::LockFile() {
    recordLock_.reset();
    if (!fileLock_) fileLock_ = table.TryLockFile();
    if (fileLock_) record.Reread();
    return fileLock_ != nullptr;
}

void OpenTable::Unlock() {
    recordLock_.reset();
    fileLock_.reset();
}

void OpenTable::CheckWritable() const {
    if (!table.file().IsWritable()) throw FileError(kReadOnly, table.file().name());
}

bool OpenTable::MayChangeRecord() {
    CheckWritable();
    if (record.IsEof()) return false;
    const bool isLocked = fileLock_ || (recordLock_ && lockedRecord_ == record.RecordNumber());
    if (table.file().IsShared() && !isLocked) throw FileError(kNotLocked, table.file().name());
    return true;
}

bool OpenTable::TakeRecordLock(uint32_t number) {
    if (fileLock_ || (recordLock_ && lockedRecord_ == number)) return true;
    recordLock_ = table.TryLockRecord(number);
    lockedRecord_ = number;
    return recordLock_ != nullptr;
}

}  // namespace ze::tables
