// The pages of a bag: reading and caching them, handing out free ones, and writing changes so that
// an interruption never goes unnoticed.
//
// Changes gather in memory. Save sets a mark in the file's header and then writes them; Finish
// clears the mark once the table agrees with them. Whoever gets the lock and finds the mark knows
// that its writer failed or was killed in between. The header also holds a count of changes, which
// tells other processes that their cache is out of date.
//
// The rest of the first page, which the format leaves free, lists the records whose keys the last
// saves changed, each under the change count that its save wrote. A reader who knows which count
// it last saw takes in just those records, where the list reaches back that far. Any change that
// is not made through a noted record, such as a build, ends the list there.
#pragma once

#include <map>
#include <unordered_map>

#include "tables/data_file.h"
#include "tables/index_node.h"

namespace ze::tables {

class IndexPages : Pinned {
public:
    explicit IndexPages(DataFile file) : file_(std::move(file)) {}

    DataFile& file() { return file_; }

    // To be called after taking the lock. Drops changes that were never finished, and answers
    // whether anything known from before may be out of date.
    bool Refresh();
    bool IsInterrupted() const;

    // The part of the header that every change renews, as last read or written here. Whether the
    // file still holds it takes one read, and needs no lock: a change renews it before anything
    // else, and a reader who sees it unchanged has come before that change.
    std::string State() const;
    bool IsUnchangedSince(std::string_view state);

    // The changes to pages until the scope ends are all for that record's keys. A new record is
    // one that an append has just added.
    [[nodiscard]] ScopedValue<bool> Noting(uint32_t record, bool isNew);

    // The records whose keys have changed since the file held that state, where the table then
    // had that many records, in no order and perhaps more than once, and perhaps some more; nothing
    // where the list cannot tell. To be called after Refresh.
    std::optional<std::vector<uint32_t>> ChangedSince(std::string_view state,
                                                      uint32_t records) const;

    // Valid until the next call of any of these functions.
    std::string_view Read(uint32_t page);
    std::shared_ptr<const Node> ReadNode(uint32_t page, const KeyFormat& format);

    void Write(uint32_t page, std::string_view bytes);

    // Allocate prefers a freed page. Extend answers the first of some new pages in a row.
    uint32_t Allocate();
    uint32_t Extend(uint32_t count);
    void Free(uint32_t page);

    // Gives up every page but the first, which becomes `header`.
    void StartOver(std::string header);

    // Both do nothing without a change.
    void Save();
    void Finish();

    // Saves early when much has gathered.
    void LimitMemory();

private:
    std::string_view PendingAt(size_t place) const;
    void Forget();
    void CheckPage(uint32_t page) const;
    void NoteUnlisted();
    void List(uint32_t count);

    DataFile file_;
    ReadAhead blocks_{file_};
    std::string header_;  // the first page; empty while unknown
    uint32_t end_ = 0;

    bool isChanging_ = false;
    bool mustShrink_ = false;

    // Since the last save: the records noted, and whether anything else was changed.
    std::vector<std::pair<uint32_t, bool>> listed_;  // and whether it is new
    bool isUnlisted_ = false;
    bool isNoting_ = false;

    // The two buffers last from one Save to the next. Getting their memory from the system anew
    // each time would be a quarter of the cost of building an order.
    std::map<uint32_t, size_t> pending_;  // where in `pendingBytes_` each page is
    std::string pendingBytes_;
    std::string run_;

    // Every search passes the same few branches, and most come back to the same leaf.
    std::unordered_map<uint32_t, std::shared_ptr<const Node>> branches_;
    std::shared_ptr<const Node> leaf_;
    uint32_t leafPage_ = kNoPage;
};

}  // namespace ze::tables
