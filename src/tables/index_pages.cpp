#include "tables/index_pages.h"

#include <algorithm>
#include <array>

namespace ze::tables {
namespace {

constexpr Slot<uint32_t> kFirstFree{4};  // kNoPage when there is none, and 0 in older files
constexpr auto kChangeCount = BigEndian<uint32_t>(8);
constexpr Slot<uint8_t> kUnfinished{31};  // a byte that the format reserves
constexpr size_t kStateSize = 32;         // takes in all three

constexpr Slot<uint32_t> kNextFree{0};  // in a free page

// The list of changed records. The count is that of the last save that kept it; it is whole for the
// saves from the first count on, where that is not 0. Each entry is the change count of the last
// save that it takes in, and a run of records: one alone, or those that appends added one after
// the other, where the last one may have been changed again since.
constexpr Slot<uint32_t> kListedCount{32};
constexpr Slot<uint32_t> kListedFrom{36};
constexpr Slot<uint32_t> kNextListed{40};
constexpr size_t kListStart = 44;
constexpr size_t kListLength = 38;  // up to byte 500; the format uses 502 on
constexpr size_t kListEntrySize = 12;

Slot<uint32_t> ListedAt(size_t slot, size_t field) {
    return {kListStart + slot % kListLength * kListEntrySize + 4 * field};
}
constexpr size_t kCountField = 0;
constexpr size_t kFirstField = 1;
constexpr size_t kLastField = 2;

constexpr size_t kMostBranches = 8192;
constexpr size_t kMostPending = 512;

}  // namespace

bool IndexPages::Refresh() {
    if (!header_.empty() && !isChanging_) {
        if (!file_.IsShared()) return false;
        std::array<char, kStateSize> state;
        file_.Read(0, state);
        if (header_.starts_with(std::string_view(state.data(), state.size()))) return false;
    }
    Forget();
    const uint64_t size = file_.Size();
    file_.Require(size < DataFile::kContentLock);
    end_ = static_cast<uint32_t>(size / kPageSize * kPageSize);
    header_ = file_.Read(0, kPageSize);
    return true;
}

bool IndexPages::IsInterrupted() const { return kUnfinished.Get(header_) != 0; }

std::string IndexPages::State() const { return header_.substr(0, kStateSize); }

bool IndexPages::IsUnchangedSince(std::string_view state) {
    if (state.size() != kStateSize) return false;
    if (!file_.IsShared()) return state == State();
    std::array<char, kStateSize> now;
    file_.Read(0, now);
    return state == std::string_view(now.data(), now.size());
}

ScopedValue<bool> IndexPages::Noting(uint32_t record, bool isNew) {
    listed_.emplace_back(record, isNew);
    return {isNoting_, true};
}

// A run of appends is written before the count that takes it in. Those of its records that came
// before the last that the reader had counted were therefore listed for the last time before the
// state that it read, all but the run's last, which may have been changed again.
std::optional<std::vector<uint32_t>> IndexPages::ChangedSince(std::string_view state,
                                                              uint32_t records) const {
    if (state.size() != kStateSize) return std::nullopt;
    if (state == State()) return std::vector<uint32_t>{};
    const uint32_t then = kChangeCount.Get(state);
    const uint32_t now = kChangeCount.Get(header_);
    const uint32_t from = kListedFrom.Get(header_);
    if (now <= then || kListedCount.Get(header_) != now || from == 0 || from > then + 1)
        return std::nullopt;
    std::vector<uint32_t> changed;
    for (size_t slot = 0; slot < kListLength; ++slot) {
        const uint32_t count = ListedAt(slot, kCountField).Get(header_);
        if (count <= then || count > now) continue;
        const uint32_t last = ListedAt(slot, kLastField).Get(header_);
        const uint32_t first =
            std::min(last, std::max(records, ListedAt(slot, kFirstField).Get(header_)));
        for (uint32_t record = first; record <= last; ++record) changed.push_back(record);
    }
    return changed;
}

std::string_view IndexPages::Read(uint32_t page) {
    if (page == 0) return header_;
    CheckPage(page);
    const auto changed = pending_.find(page);
    if (changed != pending_.end()) return PendingAt(changed->second);
    return blocks_.Read(page, kPageSize, end_);
}

std::shared_ptr<const Node> IndexPages::ReadNode(uint32_t page, const KeyFormat& format) {
    CheckPage(page);
    std::shared_ptr<const Node> node;
    if (page == leafPage_) {
        node = leaf_;
    } else if (const auto known = branches_.find(page); known != branches_.end()) {
        node = known->second;
    }
    if (node && node->format == format) return node;

    node = DecodeNode(Read(page), format);
    file_.Require(node != nullptr);
    if (node->isLeaf) {
        leaf_ = node;
        leafPage_ = page;
    } else {
        if (branches_.size() >= kMostBranches) branches_.clear();
        branches_[page] = node;
    }
    return node;
}

void IndexPages::Write(uint32_t page, std::string_view bytes) {
    isChanging_ = true;
    NoteUnlisted();
    CheckPage(page);
    branches_.erase(page);
    if (page == leafPage_) leafPage_ = kNoPage;
    const size_t place = pending_.try_emplace(page, pendingBytes_.size()).first->second;
    pendingBytes_.replace(place, kPageSize, bytes);
}

uint32_t IndexPages::Allocate() {
    const uint32_t page = kFirstFree.Get(header_);
    if (page == 0 || page == kNoPage) return Extend(1);
    isChanging_ = true;

    // A free page holds nothing but its link. A list that leads to any other is given up, which
    // costs only space, where following it could overwrite a page in use.
    const std::string_view bytes = Read(page);
    const uint32_t next = kNextFree.Get(bytes);
    const bool isFree = next != page && (next == kNoPage || next % kPageSize == 0) &&
                        bytes.find_first_not_of('\0', kNextFree.size) == bytes.npos;
    kFirstFree.Set(header_, isFree ? next : kNoPage);
    return isFree ? page : Extend(1);
}

uint32_t IndexPages::Extend(uint32_t count) {
    if (uint64_t{end_} + count * kPageSize > DataFile::kContentLock) file_.ThrowFull();
    isChanging_ = true;
    return std::exchange(end_, end_ + count * kPageSize);
}

void IndexPages::Free(uint32_t page) {
    std::string bytes(kPageSize, '\0');
    kNextFree.Set(bytes, kFirstFree.Get(header_));
    Write(page, bytes);
    kFirstFree.Set(header_, page);
}

void IndexPages::StartOver(std::string header) {
    if (!header_.empty()) kChangeCount.Set(header, kChangeCount.Get(header_));
    Forget();
    isUnlisted_ = true;
    header_ = std::move(header);
    end_ = kPageSize;
    isChanging_ = mustShrink_ = true;
}

void IndexPages::Save() {
    if (pending_.empty()) return;
    blocks_.Clear();
    if (kFirstFree.Get(header_) == 0) kFirstFree.Set(header_, kNoPage);
    kUnfinished.Set(header_, 1);
    List(kChangeCount.Get(header_) + 1);
    kChangeCount.Set(header_, kChangeCount.Get(header_) + 1);

    // In ascending order, so the mark is first, and with one write for each run of pages.
    uint32_t start = 0;
    run_ = header_;
    for (const auto& [page, place] : pending_) {
        if (page != start + run_.size()) {
            file_.Write(std::exchange(start, page), run_);
            run_.clear();
        }
        run_ += PendingAt(place);
    }
    file_.Write(start, run_);
    pending_.clear();
    pendingBytes_.clear();
}

void IndexPages::Finish() {
    if (!isChanging_) return;
    Save();

    // Only now, so that a bag that is built again takes its old space and needs no new.
    if (std::exchange(mustShrink_, false)) file_.Resize(end_);
    kUnfinished.Set(header_, 0);
    file_.Write(0, std::string_view{header_}.substr(0, kStateSize));
    isChanging_ = false;
}

void IndexPages::LimitMemory() {
    if (pending_.size() >= kMostPending) Save();
}

std::string_view IndexPages::PendingAt(size_t place) const {
    return std::string_view{pendingBytes_}.substr(place, kPageSize);
}

void IndexPages::NoteUnlisted() {
    if (!isNoting_) isUnlisted_ = true;
}

// An entry that gives way takes with it what the list knew of its save.
void IndexPages::List(uint32_t count) {
    uint32_t from = kListedFrom.Get(header_);
    const bool goesOn = kListedCount.Get(header_) == count - 1 && from != 0;
    if (!goesOn) from = count;
    std::sort(listed_.begin(), listed_.end());
    uint32_t next = kNextListed.Get(header_) % kListLength;
    const auto newest = [&](size_t field) { return ListedAt(next + kListLength - 1, field); };
    if (isUnlisted_ || listed_.size() > kListLength) {
        from = count + 1;
    } else {
        for (size_t i = 0; i < listed_.size(); ++i) {
            const auto [record, isNew] = listed_[i];
            if (i + 1 < listed_.size() && listed_[i + 1].first == record) {
                listed_[i + 1].second |= isNew;
                continue;
            }
            const uint32_t last = newest(kLastField).Get(header_);
            const bool extends = goesOn && newest(kCountField).Get(header_) >= from &&
                                 (record == last || (isNew && record == last + 1));
            if (!extends) {
                const uint32_t replaced = ListedAt(next, kCountField).Get(header_);
                if (replaced >= from) from = replaced + 1;
                ListedAt(next, kFirstField).Set(header_, record);
                next = (next + 1) % kListLength;
            }
            newest(kCountField).Set(header_, count);
            newest(kLastField).Set(header_, record);
        }
        kNextListed.Set(header_, next);
    }
    kListedFrom.Set(header_, from);
    kListedCount.Set(header_, count);
    listed_.clear();
    isUnlisted_ = false;
}

void IndexPages::Forget() {
    header_.clear();
    listed_.clear();
    isUnlisted_ = false;
    isChanging_ = mustShrink_ = false;
    pending_.clear();
    pendingBytes_.clear();
    blocks_.Clear();
    branches_.clear();
    leafPage_ = kNoPage;
}

void IndexPages::CheckPage(uint32_t page) const {
    file_.Require(page != 0 && page % kPageSize == 0 && page < end_);
}

}  // namespace ze::tables
