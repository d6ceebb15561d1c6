#include "tables/current_record.h"

namespace ze::tables {

std::optional<size_t> CurrentRecord::FindField(std::string_view name) const {
    return table_.layout().Find(name);
}

uint32_t CurrentRecord::RecordNumber() {
    if (shown_) return shown_->number;
    return number_ != 0 ? number_ : table_.Count() + 1;
}

void CurrentRecord::MoveTo(RecordImage image) {
    number_ = image.number;
    bytes_ = image.bytes;
    isBof_ = false;
}

std::string_view CurrentRecord::Bytes() {
    if (shown_) return shown_->bytes;
    if (number_ == 0) return table_.blank();
    if (bytes_.empty()) bytes_ = table_.Read(number_);
    return bytes_;
}

std::string& CurrentRecord::Edit() {
    if (unedited_.empty()) unedited_ = Bytes();
    return bytes_;
}

std::optional<CurrentRecord::Change> CurrentRecord::TakeChange() {
    if (unedited_.empty()) return std::nullopt;
    Change change{std::exchange(unedited_, {}), std::exchange(bytes_, {})};
    if (change.before == change.after) return std::nullopt;
    return change;
}

}  // namespace ze::tables
