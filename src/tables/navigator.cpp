#include "tables/navigator.h"

#include <algorithm>
#include <iterator>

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
    if (MoveWithin([this] { return Scopes(); }, direction, 1)) return;
    GoTo(0);
    record_.SetBof();
}

void Navigator::Skip(int count) {
    const auto range = [this, count] {
        KeyRange range = Scopes();
        if (count > 0) range.StartAfter(Here());
        if (count < 0 && !record_.IsEof()) range.EndBefore(Here());
        return range;
    };
    if (count == 0) {
        record_.Reread();
        anchor_.reset();
    } else if (count > 0) {
        if (record_.IsEof()) return;
        if (!MoveWithin(range, Direction::kForward, count)) GoTo(0);
    } else {
        if (MoveWithin(range, Direction::kBackward, -static_cast<uint32_t>(count))) return;
        GoToFirst(Direction::kForward);
        record_.SetBof();
    }
}

// A key of another type than the order's matches nothing.
bool Navigator::Seek(const Value& key) {
    if (!focus_) throw UsageError(kNoOrder);
    const auto range = [&] {
        const KeyRange scopes = Scopes();
        if (key.type() != focus_->format().type) return KeyRange{scopes.after, scopes.after};
        KeyRange range = KeyRange::Matching(focus_->format(), key);
        range.StartAfter(scopes.after);
        if (scopes.before) range.EndBefore(*scopes.before);
        return range;
    };
    if (MoveWithin(range, Direction::kForward, 1)) return found_ = true;
    GoTo(0);
    return false;
}

void Navigator::SkipIfHidden() {
    if (record_.IsEof()) return;
    const auto range = [this] {
        Place justBefore = Here();
        --justBefore.record;
        KeyRange range = Scopes();
        range.StartAfter(justBefore);
        return range;
    };
    if (!MoveWithin(range, Direction::kForward, 1)) GoTo(0);
}

std::vector<uint32_t> Navigator::RecordsInScope() {
    std::vector<uint32_t> records;
    Walk([this] { return Scopes(); }, Direction::kForward,
         [&](const Entry& entry) {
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
    if (anchor_ && anchorOrder_ == OrderSerial()) return *anchor_;
    return {focus_ ? focus_->Key() : "", record_.RecordNumber()};
}

// Entering the bag takes in what other stations did to it, an order made anew with another key or
// condition too. Only then is the range made.
void Navigator::Walk(const RangeMaker& makeRange, Direction direction, const EntryVisitor& visit) {
    if (focus_) {
        const RangeLock lock = focus_.bag->Enter();
        const KeyRange range = makeRange();
        focus_.bag->Tree(*focus_.order).Walk(range, direction, [&](const Entry& entry) {
            focus_.bag->file().Require(table_.Has(entry.record));
            return visit(entry);
        });
        return;
    }
    const KeyRange range = makeRange();
    if (direction == Direction::kForward) {
        uint32_t record = range.after.record + 1;
        while (table_.Has(record) && visit({.record = record})) ++record;
    } else {
        uint32_t record = range.before ? range.before->record - 1 : table_.Count();
        while (record > 0 && visit({.record = record})) --record;
    }
}

// Goes to the range's `count`-th visible record from that end. Stays when there are fewer.
bool Navigator::MoveWithin(const RangeMaker& range, Direction direction, uint32_t count) {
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
        anchorOrder_ = OrderSerial();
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

// What may have changed since the census, as the version finds it. What changed is unknown, only
// what cannot have: with the same count and the bag's header as it was, no record has come, gone
// or moved in the order; with the same mark stamp too, none has been deleted or recalled either. A
// filter may read any field, so there every change counts.
Navigator::Change Navigator::ChangeSince(const Census& census, const TableVersion& version) {
    if (census.hidesDeleted != settings.hideDeleted) return Change::kMore;
    if (census.version == version) return Change::kNone;
    if (census.version.count != version.count || filter_) return Change::kMore;
    const bool marksDiffer = settings.hideDeleted && census.version.marks != version.marks;
    if (focus_ && !focus_.bag->pages().IsUnchangedSince(census.bagState)) return Change::kMore;
    return marksDiffer ? Change::kMarks : Change::kNone;
}

// The records are examined in the file's order, which reads it in large blocks. Without a filter
// only the deletion marks count, and those alone are kept from the blocks.
std::vector<uint32_t> Navigator::Shown(const std::vector<uint32_t>& inScope) {
    if (!HidesRecords()) return inScope;
    const auto highest = std::max_element(inScope.begin(), inScope.end());
    const uint32_t last = inScope.empty() ? 0 : *highest;
    std::vector<uint32_t> shown;
    shown.reserve(inScope.size());
    if (!filter_) {
        const std::string marks = table_.Marks(last);
        std::ranges::copy_if(inScope, std::back_inserter(shown),
                             [&](uint32_t record) { return marks[record - 1] != kDeletedMark; });
        return shown;
    }
    std::vector<bool> isShown(last + 1);
    for (const uint32_t record : inScope) isShown[record] = true;
    TableFile::Reader reader{table_};
    for (uint32_t record = 1; record <= last; ++record) {
        if (isShown[record]) isShown[record] = IsShown({record, reader.Read(record)});
    }
    std::ranges::copy_if(inScope, std::back_inserter(shown),
                         [&](uint32_t record) { return isShown[record]; });
    return shown;
}

void Navigator::Number(Census& census) {
    const std::vector<uint32_t>& all = census.inScope.empty() ? census.records : census.inScope;
    const auto highest = std::max_element(all.begin(), all.end());
    census.keyNumbers.assign(all.empty() ? 0 : *highest + 1, 0);
    for (uint32_t i = 0; i < census.records.size(); ++i)
        census.keyNumbers[census.records[i]] = i + 1;
}

// The version is read first, so a change made during the count is noticed the next time. Where
// only deletion marks can have changed, the order's records are kept and only the marks read again.
const Navigator::Census& Navigator::Count() {
    const TableVersion version = table_.Version();
    const Change change = census_ ? ChangeSince(*census_, version) : Change::kMore;
    if (change == Change::kNone) {
        census_->version = version;
        return *census_;
    }
    if (change == Change::kMarks) {
        census_->version = version;
        census_->records = Shown(census_->inScope);
        Number(*census_);
        return *census_;
    }
    census_.reset();

    std::vector<uint32_t> inScope = RecordsInScope();
    // The walk has just read the header under the bag's lock.
    std::string bagState = focus_ ? focus_.bag->pages().State() : "";
    std::vector<uint32_t> records = Shown(inScope);
    // A filter's census is never kept across another's change, and without hiding nothing is.
    if (filter_ || !settings.hideDeleted) inScope.clear();
    Census& census = census_.emplace(Census{version,
                                            settings.hideDeleted,
                                            std::move(bagState),
                                            std::move(inScope),
                                            std::move(records),
                                            {}});
    Number(census);
    return census;
}

}  // namespace ze::tables
