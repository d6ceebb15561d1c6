// The record on which a work area stands: read when first needed, and changed in memory.
#pragma once

#include "runtime/expression.h"
#include "tables/table_file.h"

namespace ze::tables {

// A record as it is, was or will be in the file.
struct RecordImage {
    uint32_t number = 0;
    std::string_view bytes;
};

class CurrentRecord final : public RecordSource {
public:
    struct Change {
        std::string before;
        std::string after;
    };

    explicit CurrentRecord(TableFile& table) : table_(table) {}

    std::optional<size_t> FindField(std::string_view name) const override;
    Value FieldValue(size_t field) override { return table_.Get(Bytes(), field); }
    uint32_t RecordNumber() override;
    uint32_t RecordCount() override { return table_.Count(); }
    bool IsDeleted() override { return Bytes()[0] == kDeletedMark; }
    bool IsEof() override { return !shown_ && number_ == 0; }
    bool IsBof() override { return !shown_ && isBof_; }

    // There must be no change pending. Number 0 is the end of the file, and `bytes` may be empty.
    void MoveTo(RecordImage image);
    void SetBof() { isBof_ = true; }
    void Reread() { bytes_.clear(); }

    std::string_view Bytes();
    std::string& Edit();

    // What has been edited, if anything. The record counts as unchanged and unread afterwards.
    std::optional<Change> TakeChange();

    // Keys and conditions always look at the current record, whether they are expressions or a
    // caller's functions. This lets another stand in for it until the end of the scope.
    ScopedValue<const RecordImage*> Show(const RecordImage& image) { return {shown_, &image}; }
    bool IsShowing() const { return shown_ != nullptr; }

private:
    TableFile& table_;
    uint32_t number_ = 0;
    bool isBof_ = false;
    std::string bytes_;     // empty while unread
    std::string unedited_;  // empty while unchanged
    const RecordImage* shown_ = nullptr;
};

}  // namespace ze::tables
