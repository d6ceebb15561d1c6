#include "tables/navigator.h"

#include <algorithm>

#include "runtime/settings.h"
#include "tables/faults.h"

namespace ze::tables {

void Navigator::SetFocus(OrderRef order) {
    if (std::exchange(focus_, order) != order) Forget();
}

void Navigator::SetScope(Scope which, Value value) {
    if (!focus_) return;
    focus_->scope(which) = std::move(value);
    census_.reset();
}

void Navigator::SetFilter(RecordTest filter) {
    filter_ = std::move(filter);
    census_.reset();
}

// A change of fields that neither the order nor the filter reads leaves the count as it was.
void Navigator::NoteChange(const RecordImage& before, const RecordImage& after) {
    const bool moves = focus_ && focus_->KeyOf(before) != focus_->KeyOf(after);
    if (moves) anchor_.reset();
    if (moves || filter_ || before.bytes.substr(0, 1) != after.bytes.substr(0, 1)) census_.reset();
}

void Navigator::Forget() {
    anchor_.reset();
    census_.reset();
}

void Navigator::GoTo(uint32_t record) {
    record_.MoveTo({table_.Has(record) ? record : 0});
    anchor_.reset();
    found_ = false;
}

void Navigator::GoToFirst(Direction direction) {
    if (MoveWithin(Scopes(), direction, 1)) return;
    GoTo(0);
    record_.SetBof();
}

void Navigator::Skip(int count) {
    KeyRange range = Scopes();
    if (count == 0) {
        record_.Reread();
        anchor_.reset();
    } else if (count > 0) {
        if (record_.IsEof()) return;
        range.StartAfter(Here());
        if (!MoveWithin(range, Direction::kForward, count)) GoTo(0);
    } else {
        if (!record_.IsEof()) range.EndBefore(Here());
        if (MoveWithin(range, Direction::kBackward, -static_cast<uint32_t>(count))) return;
        GoToFirst(Direction::kForward);
        record_.SetBof();
    }
}

bool Navigator::Seek(const Value& key) {
    if (!focus_) throw UsageError(kNoOrder);
    if (key.type() == focus_->format().type) {
        KeyRange range = KeyRange::Matching(focus_->format(), key);
        const KeyRange scopes = Scopes();
        range.StartAfter(scopes.after);
        if (scopes.before) range.EndBefore(*scopes.before);
        if (MoveWithin(range, Direction::kForward, 1)) return found_ = true;
    }
    GoTo(0);
    return false;
}

void Navigator::SkipIfHidden() {
    if (record_.IsEof()) return;
    Place justBefore = Here();
    --justBefore.record;
    KeyRange range = Scopes();
    range.StartAfter(justBefore);
    if (!MoveWithin(range, Direction::kForward, 1)) GoTo(0);
}

std::vector<uint32_t> Navigator::RecordsInScope() {
    std::vector<uint32_t> records;
    Walk(Scopes(), Direction::kForward, [&](const Entry& entry) {
        records.push_back(entry.record);
        return true;
    });
    return records;
}

uint32_t Navigator::KeyNumber() {
    if (record_.IsEof()) return 0;
    const Census& census = Count();
    const uint32_t record = record_.RecordNumber();

    // After a skip the answer lies next to the last one, and so in the processor's cache.
    for (const uint32_t guess : {lastKeyNumber_ + 1, lastKeyNumber_ - 1}) {
        if (guess - 1 < census.records.size() && census.records[guess - 1] == record)
            return lastKeyNumber_ = guess;
    }
    return lastKeyNumber_ = record < census.keyNumbers.size() ? census.keyNumbers[record] : 0;
}

// The natural order is treated as one in which every key is empty.
Place Navigator::Here() {
    if (anchor_) return *anchor_;
    return {focus_ ? focus_->Key() : "", record_.RecordNumber()};
}

void Navigator::Walk(const KeyRange& range, Direction direction, const EntryVisitor& visit) {
    if (focus_) {
        const RangeLock lock = focus_.bag->Enter();
        focus_.bag->Tree(*focus_.order).Walk(range, direction, [&](const Entry& entry) {
            focus_.bag->file().Require(table_.Has(entry.record));
            return visit(entry);
        });
    } else if (direction == Direction::kForward) {
        uint32_t record = range.after.record + 1;
        while (table_.Has(record) && visit({.record = record})) ++record;
    } else {
        uint32_t record = range.before ? range.before->record - 1 : table_.Count();
        while (record > 0 && visit({.record = record})) --record;
    }
}

// Goes to the range's `count`-th visible record from that end. Stays when there are fewer.
bool Navigator::MoveWithin(const KeyRange& range, Direction direction, uint32_t count) {
    TableFile::Reader reader{table_};
    Walk(range, direction, [&](const Entry& entry) {
        RecordImage image{entry.record};
        if (HidesRecords()) {
            image.bytes = reader.Read(entry.record);
            if (!IsShown(image)) return true;
        }
        if (--count > 0) return true;
        record_.MoveTo(image);
        anchor_ = {std::string(entry.key), entry.record};
        found_ = false;
        return false;
    });
    return count == 0;
}

bool Navigator::HidesRecords() const { return settings.hideDeleted || filter_; }

bool Navigator::IsShown(const RecordImage& image) {
    const auto shown = record_.Show(image);
    return !(settings.hideDeleted && record_.IsDeleted()) && (!filter_ || filter_());
}

// Whether a census is still true of the table as the version finds it. What changed is unknown,
// only what cannot have: with the same count and mark stamp, and the bag's header as it was, no
// record has come, gone or moved in the order, nor been deleted or recalled. A filter may read
// any field, so there every change counts.
bool Navigator::StillHolds(const Census& census, const TableVersion& version) {
    if (census.hidesDeleted != settings.hideDeleted) return false;
    if (census.version == version) return true;
    if (census.version.count != version.count || filter_) return false;
    if (settings.hideDeleted && census.version.marks != version.marks) return false;
    return !focus_ || focus_.bag->pages().IsUnchangedSince(census.bagState);
}

// The version is read first, so a change made during the count is noticed the next time.
const Navigator::Census& Navigator::Count() {
    const TableVersion version = table_.Version();
    if (census_ && StillHolds(*census_, version)) {
        census_->version = version;
        return *census_;
    }
    census_.reset();

    std::vector<uint32_t> records = RecordsInScope();
    // The walk has just read the header under the bag's lock.
    std::string bagState = focus_ ? focus_.bag->pages().State() : "";
    const auto highest = std::max_element(records.begin(), records.end());
    std::vector<uint32_t> keyNumbers(records.empty() ? 0 : *highest + 1);
    if (HidesRecords()) {
        // The records are examined in the file's order, which reads it in large blocks.
        std::vector<bool> isShown(keyNumbers.size());
        for (const uint32_t record : records) isShown[record] = true;
        TableFile::Reader reader{table_};
        for (uint32_t record = 1; record < isShown.size(); ++record) {
            if (isShown[record]) isShown[record] = IsShown({record, reader.Read(record)});
        }
        std::erase_if(records, [&](uint32_t record) { return !isShown[record]; });
    }
    for (uint32_t i = 0; i < records.size(); ++i) keyNumbers[records[i]] = i + 1;
    return census_.emplace(Census{version, settings.hideDeleted, std::move(bagState),
                                  std::move(records), std::move(keyNumbers)});
}

}  // namespace ze::tables
