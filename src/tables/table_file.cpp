#include "tables/table_file.h"

#include <algorithm>
#include <random>

#include "runtime/file_name.h"
#include "runtime/text.h"
#include "tables/byte_order.h"
#include "tables/faults.h"
#include "tables/work_areas.h"

namespace ze::tables {
namespace {

constexpr size_t kHeaderSize = 32;
constexpr Slot<uint8_t> kFormat{0};
constexpr Slot<uint32_t> kChangeDate{1, 3};  // years since 1900, month, day
constexpr Slot<uint32_t> kCount{4};
constexpr Slot<uint16_t> kFirstRecord{8};
constexpr Slot<uint16_t> kRecordSize{10};
constexpr Slot<uint64_t> kStamp{16};
constexpr Slot<uint32_t> kMarkStamp{24};
constexpr size_t kStampsSize = 12;  // both

constexpr uint8_t kPlainFormat = 0x03;
constexpr uint8_t kMemoFormat = 0xF5;
constexpr char kEndOfFile = '\x1A';

// The append lock is this byte; record n has the n-th byte after it, and the file lock all those.
constexpr uint64_t kLockBase = 1'000'000'000;
constexpr uint32_t kMostRecords = 1'000'000'000;
constexpr std::chrono::milliseconds kAppendPatience{100};

uint32_t Today() {
    const Date today = DATE();
    return (YEAR(today) - 1900) % 256 | MONTH(today) << 8 | DAY(today) << 16;
}

uint64_t NewStamp() {
    static uint64_t stamp = [] {
        std::random_device source;
        return std::uniform_int_distribution<uint64_t>{}(source);
    }();
    return ++stamp;
}

// Touches no other byte of the header, where another process may be writing.
void WriteBytes(DataFile& file, std::string_view header, size_t offset, size_t size) {
    file.Write(offset, header.substr(offset, size));
}

template <class T>
void WriteSlot(DataFile& file, std::string& header, Slot<T> slot, T value) {
    slot.Set(header, value);
    WriteBytes(file, header, slot.offset, slot.size);
}

// A mark stamp is the low half of the stamp written with it, and so just as unique.
void RenewStamps(std::string& header, bool isMarkChanged) {
    const uint64_t stamp = NewStamp();
    kStamp.Set(header, stamp);
    if (isMarkChanged) kMarkStamp.Set(header, static_cast<uint32_t>(stamp));
}

}  // namespace

void TableFile::Create(const std::string& name, const RecordLayout& layout,
                       OpenMode::Creation creation) {
    std::string header = std::string(kHeaderSize, '\0') + layout.Descriptors();
    kFormat.Set(header, layout.HasMemos() ? kMemoFormat : kPlainFormat);
    kChangeDate.Set(header, Today());
    kFirstRecord.Set(header, header.size());
    kRecordSize.Set(header, layout.size());

    const OpenMode mode{.access = OpenMode::kReadWrite, .creation = creation};
    DataFile file{name, mode};
    try {
        if (layout.HasMemos()) MemoFile{MemoName(name), mode}.Flush();
        file.Write(0, header + kEndOfFile);
        file.Flush();
    } catch (const ErrorRecord&) {
        file.Discard();
        throw;
    }
}

TableFile::TableFile(const std::string& name, OpenMode mode)
    : file_(name, mode),
      header_(file_.Read(0, kHeaderSize)),
      firstRecord_(kFirstRecord.Get(header_)),
      layout_(ReadLayout()),
      blank_(layout_.size(), ' ') {
    TakeCount();
    if (layout_.HasMemos()) memos_.emplace(MemoName(name), mode);
}

TableVersion TableFile::Version() {
    if (file_.IsShared()) {
        file_.Read(0, header_);
        TakeCount();
    }
    return {count_, kStamp.Get(header_), kMarkStamp.Get(header_)};
}

void TableFile::Write(uint32_t record, std::string_view bytes, bool isMarkChanged) {
    file_.Write(OffsetOf(record), bytes);
    AnnounceChange(isMarkChanged);
    if (const uint32_t today = Today(); today != kChangeDate.Get(header_))
        WriteSlot(file_, header_, kChangeDate, today);
}

// The records are read a megabyte at a time, which costs next to nothing beside the
// copying, and never beyond the last one, where another process's locks may lie.
std::string TableFile::Marks(uint32_t last) {
    constexpr size_t kBlock = 1 << 20;
    const size_t size = layout_.size();
    const uint32_t perBlock = static_cast<uint32_t>(std::max<size_t>(1, kBlock / size));
    std::string marks(last, ' ');
    std::string block(static_cast<size_t>(std::min(perBlock, last)) * size, '\0');
    for (uint32_t first = 1; first <= last; first += perBlock) {
        const uint32_t records = std::min(perBlock, last - first + 1);
        file_.Read(OffsetOf(first), std::span(block.data(), records * size));
        for (uint32_t i = 0; i < records; ++i) marks[first - 1 + i] = block[i * size];
    }
    return marks;
}

// A table that is open here alone is read by nobody else meanwhile, so its stamps are renewed in
// memory. They reach the file with the first change, for whoever noted them before it was opened.
void TableFile::AnnounceChange(bool isMarkChanged) {
    if (!file_.IsWritable()) return;
    RenewStamps(header_, isMarkChanged);
    if (file_.IsShared()) {
        WriteBytes(file_, header_, kStamp.offset, isMarkChanged ? kStampsSize : kStamp.size);
    } else if (!std::exchange(hasWrittenStamps_, true)) {
        WriteBytes(file_, header_, kStamp.offset, kStampsSize);
    }
}

void TableFile::Append(std::string_view records) {
    const uint64_t count = count_ + records.size() / layout_.size();
    // In a shared table the last records would lie under the locks of other records, whose
    // holders keep every other station from reading them.
    const bool reachesLocks = file_.IsShared() && OffsetOf(count + 1) + 1 >= kLockBase;
    if (count > kMostRecords || reachesLocks) file_.ThrowFull();

    // The count comes last, so it never takes in a record that is not whole.
    file_.Write(OffsetOf(count_ + 1), std::string(records) + kEndOfFile);
    WriteCount(static_cast<uint32_t>(count));
}

void TableFile::Clear() {
    WriteCount(0);
    file_.Write(firstRecord_, {&kEndOfFile, 1});
    file_.Resize(firstRecord_ + 1);
    if (memos_) memos_->Clear();
}

void TableFile::Flush() {
    if (memos_) memos_->Flush();
    file_.Flush();
}

Value TableFile::Get(std::string_view record, size_t field) {
    if (layout_.fields()[field].type != FieldType::kMemo) return layout_.Get(record, field);
    const std::string_view digits = layout_.Text(record, field);
    file_.Require(digits.find_first_not_of(std::string_view(" 0123456789\0", 12)) == digits.npos);
    const auto block = static_cast<uint64_t>(layout_.Get(record, field).AsDouble());
    return block == 0 ? "" : memos_->Read(block);
}

void TableFile::Set(std::string& record, size_t field, const Value& value) {
    const Field& description = layout_.fields()[field];
    if (description.type != FieldType::kMemo) return layout_.Set(record, field, value);
    if (!value.IsText()) throw UsageError(kWrongType, description.name);
    if (value.AsText().empty()) return layout_.SetText(record, field, "");
    layout_.Set(record, field, memos_->Add(value.AsText()));
}

// A damaged memo does not keep its field from being given another.
bool TableFile::HoldsMemo(std::string_view record, size_t field, const Value& value) try {
    return layout_.fields()[field].type == FieldType::kMemo && Get(record, field) == value;
} catch (const ErrorRecord& error) {
    if (error.genCode != kErrorCorruption) throw;
    return false;
}

RangeLock TableFile::TryLockRecord(uint32_t record) { return file_.TryLock(kLockBase + record, 1); }

RangeLock TableFile::TryLockFile() { return file_.TryLock(kLockBase + 1, kMostRecords); }

RangeLock TableFile::TryLockAppend() { return file_.TryLock(kLockBase, 1, kAppendPatience); }

RecordLayout TableFile::ReadLayout() {
    file_.Require(firstRecord_ > kHeaderSize);
    const auto layout =
        RecordLayout::FromDescriptors(file_.Read(kHeaderSize, firstRecord_ - kHeaderSize));
    file_.Require(layout && layout->size() == kRecordSize.Get(header_));
    const uint8_t format = kFormat.Get(header_);
    file_.Require(format == kMemoFormat || (format == kPlainFormat && !layout->HasMemos()));
    return *layout;
}

// Much is sized by the count, so it is believed only as far as the file bears it out. While a
// table is shared its count only grows: appends add records, and the two calls that remove them,
// a zap and a pack, need the table to themselves. A smaller count than ours is therefore damage.
void TableFile::TakeCount() {
    const uint32_t count = kCount.Get(header_);
    if (count == count_) return;
    file_.Require(count > count_ && count <= kMostRecords && OffsetOf(count + 1) <= file_.Size());
    count_ = count;
}

// Writes the whole header, over whatever another station last wrote to its slots. That is sound
// only because every caller holds the append lock (Append) or the table alone (Clear): no one else
// can be writing the count then, and the date and the stamp may be overwritten by newer ones.
void TableFile::WriteCount(uint32_t count) {
    std::string header = header_;
    kChangeDate.Set(header, Today());
    kCount.Set(header, count);
    RenewStamps(header, count < count_);
    file_.Write(0, header);
    header_ = std::move(header);
    count_ = count;
    hasWrittenStamps_ = true;
}

}  // namespace ze::tables
