// A DBF file with its memo file: a header, the field descriptors, the records, and the byte 0x1A.
//
// Twelve of the header's bytes that the format sets aside for multi-user use hold two stamps.
// Whoever changes a shared table writes a new stamp afterwards, so that others can tell with one
// read whether what they have counted still holds. A change of a deletion mark, or a zap, also
// renews the mark stamp, in the same write; an append, which the count tells, a change of fields
// and an order made anew, which renews the stamp once its bag holds it, leave it, so that those who
// counted need read again only what changed. Stamps are unique, not consecutive, and so need no
// lock: a mark stamp is only ever replaced by a new one. A table that is open alone renews them
// too, but in memory.
#pragma once

#include <optional>

#include "tables/data_file.h"
#include "tables/memo_file.h"
#include "tables/record_layout.h"

namespace ze::tables {

struct TableVersion {
    uint32_t count = 0;  // of records
    uint64_t stamp = 0;
    uint32_t marks = 0;

    bool operator==(const TableVersion&) const = default;
};

class TableFile : Pinned {
public:
    // With its memo file, where it has memos.
    static void Create(const std::string& name, const RecordLayout& layout,
                       OpenMode::Creation creation = OpenMode::kCreateOrEmpty);

    TableFile(const std::string& name, OpenMode mode);

    const DataFile& file() const { return file_; }
    const RecordLayout& layout() const { return layout_; }
    const std::string& blank() const { return blank_; }

    // These take in what other processes have done.
    TableVersion Version();
    uint32_t Count() { return Version().count; }
    bool Has(uint32_t record) { return record >= 1 && (record <= count_ || record <= Count()); }

    std::string Read(uint32_t record) { return file_.Read(OffsetOf(record), layout_.size()); }
    // The deletion mark of each record up to `last`, the first at 0, all within one operation.
    std::string Marks(uint32_t last);
    void Write(uint32_t record, std::string_view bytes, bool isMarkChanged);

    // Renews the stamps, which tells the other processes to count again and makes Version differ
    // also where the table is open here alone. Write and Append do so themselves.
    void AnnounceChange(bool isMarkChanged = true);

    // Takes one record or several. In a shared table, only under the append lock.
    void Append(std::string_view records);
    void Clear();
    void Flush();

    // A field of a record's image. Setting a memo writes its text at once.
    Value Get(std::string_view record, size_t field);
    void Set(std::string& record, size_t field, const Value& value);

    // Whether that is a memo field with just that text, which there is no need to write again.
    bool HoldsMemo(std::string_view record, size_t field, const Value& value);

    // Null when refused. The append lock is held only for a moment, so it is worth a short wait.
    RangeLock TryLockRecord(uint32_t record);
    RangeLock TryLockFile();
    RangeLock TryLockAppend();

    // Reads many records within one operation.
    class Reader {
    public:
        explicit Reader(TableFile& table) : table_(table), blocks_(table.file_) {}

        // Valid until the next call.
        std::string_view Read(uint32_t record) {
            return blocks_.Read(table_.OffsetOf(record), table_.layout_.size(),
                                table_.OffsetOf(table_.count_ + 1));
        }

    private:
        TableFile& table_;
        ReadAhead blocks_;
    };

private:
    uint64_t OffsetOf(uint64_t record) const {
        return firstRecord_ + (record - 1) * layout_.size();
    }
    RecordLayout ReadLayout();
    void TakeCount();
    void WriteCount(uint32_t count);

    DataFile file_;
    std::string header_;  // the fixed part, as last read or written
    uint32_t firstRecord_;
    RecordLayout layout_;
    std::string blank_;
    uint32_t count_ = 0;
    bool hasWrittenStamps_ = false;  // since the table was opened
    std::optional<MemoFile> memos_;
};

}  // namespace ze::tables
