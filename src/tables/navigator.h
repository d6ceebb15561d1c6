// Moves a work area's current record among the visible ones, and counts them. No change to the
// current record may be pending.
#pragma once

#include "tables/order_list.h"

namespace ze::tables {

class Navigator {
public:
    Navigator(TableFile& table, CurrentRecord& record) : table_(table), record_(record) {}

    OrderRef focus() const { return focus_; }
    void SetFocus(OrderRef order);
    void SetScope(Scope which, Value value);
    void SetFilter(RecordTest filter);

    // To be called when the area itself changes the current record, or anything else.
    void NoteChange(const RecordImage& before, const RecordImage& after);
    void Forget();

    bool found() const { return found_; }
    void SetFound(bool found) { found_ = found; }

    void GoTo(uint32_t record);
    void GoToFirst(Direction direction);
    void Skip(int count);
    bool Seek(const Value& key);

    // Stays on a record that is visible, and otherwise skips to the next.
    void SkipIfHidden();

    // The records of the controlling order within its scopes, visible or not.
    std::vector<uint32_t> RecordsInScope();

    const std::vector<uint32_t>& VisibleRecords() { return Count().records; }
    uint32_t KeyNumber();
    void GoToKey(uint32_t keyNumber);

    // While held, the count is checked against the files only the first time that it is needed,
    // so that a caller that reads key numbers many times gets them all from one count. A change
    // made meanwhile elsewhere is taken in after the last release.
    void Hold();
    void Release();

private:
    // Without a filter a census is kept across the changes of others, and takes in just what they
    // changed. The key numbers are then made again only when needed: until then each is off by
    // at most `drift` places, and 0 still for exactly the records that are not visible.
    struct Census {
        TableVersion version;
        bool hidesDeleted;
        std::string bagState;              // of the controlling order's bag, when there is one
        std::vector<uint32_t> inScope;     // all, in order, where deletion marks hide any
        std::vector<uint32_t> records;     // the visible ones, in order
        std::vector<uint32_t> keyNumbers;  // by record; 0 for the others
        uint32_t drift = 0;
        std::vector<uint8_t> flags;  // by record, without a filter: kDeleted, and scratch
    };
    // A record that another has changed, and where it stands now.
    struct Placed {
        std::string key;
        uint32_t record;
        uint32_t after;  // the record that it follows, which has not changed; 0 at the start
    };
    using RangeMaker = std::function<KeyRange()>;

    KeyRange Scopes() const { return focus_ ? focus_->Range() : KeyRange{}; }
    uint64_t OrderSerial() const { return focus_ ? focus_->serial() : 0; }
    Place Here();
    void Walk(const RangeMaker& makeRange, Direction direction, const EntryVisitor& visit);
    bool MoveWithin(const RangeMaker& range, Direction direction, uint32_t count);
    bool HidesRecords() const;
    bool IsShown(const RecordImage& image);
    std::vector<uint32_t> Shown(const std::vector<uint32_t>& inScope);
    void Number(Census& census);
    void TakeMarks(Census& census, const std::vector<uint32_t>& all);
    bool TakeIn(Census& census, const TableVersion& version);
    std::optional<std::vector<Placed>> Locate(Census& census, const std::vector<uint32_t>& changed);
    bool Merge(Census& census, const std::vector<uint32_t>& changed, std::vector<Placed> placed);
    uint32_t PositionOf(Census& census, uint32_t record);
    Census& Count();

    TableFile& table_;
    CurrentRecord& record_;
    OrderRef focus_;
    RecordTest filter_;
    bool found_ = false;

    // The entry by which the current record was reached. Going on from there, and not from the key
    // that the record has now, brings every loop of skips to an end, even in a stale order.
    std::optional<Place> anchor_;
    uint64_t anchorOrder_ = 0;  // the serial of the order that it lies in

    std::optional<Census> census_;
    uint32_t lastKeyNumber_ = 0;  // only a hint
    int holds_ = 0;
    bool isCheckedWhileHeld_ = false;
};

}  // namespace ze::tables
