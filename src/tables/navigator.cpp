#include "tables/navigator.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "runtime/scope.h"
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
    Census& census = Count();
    return lastKeyNumber_ = PositionOf(census, record_.RecordNumber());
}

void Navigator::GoToKey(uint32_t keyNumber) {
    const std::vector<uint32_t>& records = VisibleRecords();
    const bool isThere = keyNumber >= 1 && keyNumber <= records.size();
    GoTo(isThere ? records[keyNumber - 1] : 0);
    if (isThere) lastKeyNumber_ = keyNumber;
}

void Navigator::Hold() {
    if (holds_++ == 0) isCheckedWhileHeld_ = false;
}

void Navigator::Release() { --holds_; }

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

// The records are examined in the file's order, which reads it in large blocks. Only a filter
// needs them whole.
std::vector<uint32_t> Navigator::Shown(const std::vector<uint32_t>& inScope) {
    std::vector<bool> isShown(table_.Count() + 1);
    for (const uint32_t record : inScope) isShown[record] = true;
    TableFile::Reader reader{table_};
    for (uint32_t record = 1; record < isShown.size(); ++record) {
        if (isShown[record]) isShown[record] = IsShown({record, reader.Read(record)});
    }
    std::vector<uint32_t> shown;
    std::ranges::copy_if(inScope, std::back_inserter(shown),
                         [&](uint32_t record) { return isShown[record]; });
    return shown;
}

void Navigator::Number(Census& census) {
    census.keyNumbers.assign(census.flags.empty() ? table_.Count() + 1 : census.flags.size(), 0);
    for (uint32_t i = 0; i < census.records.size(); ++i)
        census.keyNumbers[census.records[i]] = i + 1;
    census.drift = 0;
}

namespace {

constexpr uint8_t kDeleted = 1;
constexpr uint8_t kChanged = 2;
constexpr uint8_t kFollowed = 4;  // by a changed record

// Beyond this a census numbers its records again.
constexpr uint32_t kMostDrift = 4096;

}  // namespace

// Reads every deletion mark again, in large blocks, and keeps the records that they show.
void Navigator::TakeMarks(Census& census, const std::vector<uint32_t>& all) {
    const std::string marks = table_.Marks(static_cast<uint32_t>(census.flags.size() - 1));
    for (uint32_t record = 1; record < census.flags.size(); ++record) {
        census.flags[record] = marks[record - 1] == kDeletedMark ? kDeleted : 0;
    }
    census.records.clear();
    std::ranges::copy_if(all, std::back_inserter(census.records),
                         [&](uint32_t record) { return !(census.flags[record] & kDeleted); });
    Number(census);
}

// Where each changed record stands in the tree now, under the bag's lock. Nothing where the tree
// does not agree with the records, as when a key was changed and its record not yet written.
std::optional<std::vector<Navigator::Placed>> Navigator::Locate(
    Census& census, const std::vector<uint32_t>& changed) {
    IndexTree tree = focus_.bag->Tree(*focus_.order);
    const KeyRange scopes = Scopes();
    const bool isUnique = focus_->definition().isUnique;
    const auto isChanged = [&](uint32_t record) {
        return std::ranges::binary_search(changed, record);
    };
    std::vector<Placed> placed;
    for (const uint32_t record : changed) {
        if (!table_.Has(record)) return std::nullopt;
        const std::string bytes = table_.Read(record);
        census.flags.resize(std::max<size_t>(census.flags.size(), record + 1));
        census.flags[record] = bytes[0] == kDeletedMark ? kDeleted : 0;
        const std::optional<std::string> key = focus_->KeyOf({record, bytes});
        if (!key) continue;
        const Entry entry{*key, record};
        if (!(scopes.Start() < entry && entry < scopes.End())) continue;

        // A unique order holds the first record of a key, which need not be this one.
        uint32_t holder = 0;
        tree.Walk({{*key, isUnique ? 0 : record - 1}, std::nullopt}, Direction::kForward,
                  [&](const Entry& first) {
                      if (first.key == *key) holder = first.record;
                      return false;
                  });
        if (holder != record) {
            if (isUnique && holder != 0) continue;
            return std::nullopt;
        }
        KeyRange before = scopes;
        before.EndBefore({*key, record});
        uint32_t after = 0;
        tree.Walk(before, Direction::kBackward, [&](const Entry& previous) {
            if (isChanged(previous.record)) return true;
            after = previous.record;
            return false;
        });
        placed.push_back({*key, record, after});
    }
    return placed;
}

// Leaves out the changed records and puts those that are in the order in their places, in one
// pass. Every other record moves by two places at most for each changed one. Answers false where
// a record that a changed one follows is not in the census, which then does not agree with the
// tree.
bool Navigator::Merge(Census& census, const std::vector<uint32_t>& changed,
                      std::vector<Placed> placed) {
    std::ranges::sort(placed, [](const Placed& a, const Placed& b) {
        return Entry{a.key, a.record} < Entry{b.key, b.record};
    });
    std::unordered_map<uint32_t, std::pair<size_t, size_t>> followers;  // by the record followed
    for (size_t i = 0; i < placed.size(); ++i) {
        auto [group, isNew] = followers.try_emplace(placed[i].after, i, i);
        if (!isNew && group->second.second != i) return false;
        group->second.second = i + 1;
    }
    std::vector<uint8_t>& flags = census.flags;
    for (const uint32_t record : changed) flags[record] |= kChanged;
    for (const auto& [after, group] : followers) flags[after] |= kFollowed;
    const AtExit clear{[&] {
        for (const uint32_t record : changed) flags[record] &= kDeleted;
        for (const auto& [after, group] : followers) flags[after] &= kDeleted;
    }};

    const bool hides = census.hidesDeleted;
    std::vector<uint32_t>& all = hides ? census.inScope : census.records;
    std::vector<uint32_t> inScope, shown;
    inScope.reserve(all.size() + placed.size());
    if (hides) shown.reserve(census.records.size() + placed.size());
    std::vector<uint32_t>& visible = hides ? shown : inScope;
    census.keyNumbers.resize(flags.size(), 0);
    size_t emitted = 0;
    const auto keepFollowers = [&](uint32_t after) {
        const auto [first, end] = followers.at(after);
        for (size_t i = first; i < end; ++i) {
            const uint32_t record = placed[i].record;
            inScope.push_back(record);
            const bool isShown = !hides || !(flags[record] & kDeleted);
            if (hides && isShown) shown.push_back(record);
            census.keyNumbers[record] = isShown ? static_cast<uint32_t>(visible.size()) : 0;
        }
        ++emitted;
    };
    for (const uint32_t record : changed) census.keyNumbers[record] = 0;
    if (flags[0] & kFollowed) keepFollowers(0);
    for (const uint32_t record : all) {
        const uint8_t flag = flags[record];
        if (flag & kChanged) continue;
        inScope.push_back(record);
        if (hides && !(flag & kDeleted)) shown.push_back(record);
        if (flag & kFollowed) keepFollowers(record);
    }
    if (emitted != followers.size()) return false;
    all = std::move(inScope);
    if (hides) census.records = std::move(shown);
    census.drift += 2 * static_cast<uint32_t>(changed.size());
    return true;
}

// Takes in what others have changed since the census, where it can tell what that was: the
// records that the bag lists as changed, or in the natural order those appended, and then, where
// the mark stamp says so, every deletion mark.
bool Navigator::TakeIn(Census& census, const TableVersion& version) {
    if (census.hidesDeleted != settings.hideDeleted) return false;
    const bool isBagAsCounted = !focus_ || focus_.bag->pages().IsUnchangedSince(census.bagState);
    if (version == census.version && isBagAsCounted) return true;
    if (filter_ || version.count < census.version.count) return false;

    if (!isBagAsCounted) {
        const RangeLock lock = focus_.bag->Enter();
        std::optional<std::vector<uint32_t>> changed =
            focus_.bag->pages().ChangedSince(census.bagState, census.version.count);
        if (!changed) return false;
        std::ranges::sort(*changed);
        changed->erase(std::unique(changed->begin(), changed->end()), changed->end());
        std::optional<std::vector<Placed>> placed = Locate(census, *changed);
        if (!placed || !Merge(census, *changed, std::move(*placed))) return false;
        census.bagState = focus_.bag->pages().State();
    } else if (!focus_) {
        const bool hides = census.hidesDeleted;
        std::vector<uint32_t>& all = hides ? census.inScope : census.records;
        census.flags.resize(std::max<size_t>(census.flags.size(), version.count + 1), 0);
        census.keyNumbers.resize(census.flags.size(), 0);
        TableFile::Reader reader{table_};
        for (uint32_t record = census.version.count + 1; record <= version.count; ++record) {
            const bool isDeleted = reader.Read(record)[0] == kDeletedMark;
            census.flags[record] = isDeleted ? kDeleted : 0;
            all.push_back(record);
            if (hides && !isDeleted) census.records.push_back(record);
            const bool isShown = !hides || !isDeleted;
            census.keyNumbers[record] = isShown ? static_cast<uint32_t>(census.records.size()) : 0;
        }
    }
    census.flags.resize(std::max<size_t>(census.flags.size(), version.count + 1), 0);
    if (census.hidesDeleted && version.marks != census.version.marks) {
        TakeMarks(census, census.inScope);
    } else if (census.drift > kMostDrift) {
        Number(census);
    }
    census.version = version;
    return true;
}

// A record near the last one asked for has most likely been asked for next, and otherwise one
// has moved by no more than the drift.
uint32_t Navigator::PositionOf(Census& census, uint32_t record) {
    const std::vector<uint32_t>& records = census.records;
    const auto isAt = [&](uint32_t number) {
        return number - 1 < records.size() && records[number - 1] == record;
    };
    for (const uint32_t guess : {lastKeyNumber_ + 1, lastKeyNumber_ - 1, lastKeyNumber_}) {
        if (isAt(guess)) return guess;
    }
    const uint32_t known = record < census.keyNumbers.size() ? census.keyNumbers[record] : 0;
    if (known == 0 || census.drift == 0) return known;
    for (uint32_t distance = 0; distance <= census.drift; ++distance) {
        if (isAt(known + distance)) return known + distance;
        if (distance < known && isAt(known - distance)) return known - distance;
    }
    Number(census);
    return record < census.keyNumbers.size() ? census.keyNumbers[record] : 0;
}

// The version is read first, so a change made during the count is noticed the next time.
Navigator::Census& Navigator::Count() {
    const bool isHeld = holds_ > 0;
    if (census_ && isHeld && isCheckedWhileHeld_ && census_->hidesDeleted == settings.hideDeleted)
        return *census_;
    isCheckedWhileHeld_ = isHeld;
    const TableVersion version = table_.Version();
    if (census_ && TakeIn(*census_, version)) return *census_;
    census_.reset();

    std::vector<uint32_t> inScope = RecordsInScope();
    // The walk has just read the header under the bag's lock.
    std::string bagState = focus_ ? focus_.bag->pages().State() : "";
    Census& census = census_.emplace(Census{
        .version = version, .hidesDeleted = settings.hideDeleted, .bagState = std::move(bagState)});
    if (filter_) {
        census.records = Shown(inScope);
    } else {
        const auto highest = std::max_element(inScope.begin(), inScope.end());
        census.flags.assign(std::max(version.count, inScope.empty() ? 0 : *highest) + 1, 0);
        if (census.hidesDeleted) {
            census.inScope = std::move(inScope);
            TakeMarks(census, census.inScope);
            return census;
        }
        census.records = std::move(inScope);
    }
    Number(census);
    return census;
}

}  // namespace ze::tables
