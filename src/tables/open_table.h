// What a work area holds while a table is open in it, and the rules for changing and locking.
#pragma once

#include "tables/navigator.h"

namespace ze::tables {

class OpenTable : Pinned {
public:
    OpenTable(const std::string& file, OpenMode mode) : table(file, mode) {}

    // Writes the current record's changes, with its keys. When that fails they are dropped, so that
    // the area can still be moved and closed.
    void WriteChanges();

    void Put(size_t field, const Value& value);
    void SetDeleted(bool isDeleted);

    // These expect that no change is pending.
    void Append();
    void Flush();
    void Zap();
    void CopyTo(const std::string& file, OpenMode::Creation creation);
    bool LockRecord();
    bool LockFile();
    void Unlock();

    std::string alias;
    std::string driver;
    std::string password;
    OrderConditions nextConditions;

    TableFile table;
    CurrentRecord record{table};
    OrderList orders{table, record};
    Navigator navigator{table, record};

private:
    void CheckWritable() const;
    bool MayChangeRecord();
    bool TakeRecordLock(uint32_t number);

    RangeLock fileLock_;
    RangeLock recordLock_;
    uint32_t lockedRecord_ = 0;  // counts only while there is a record lock
};

}  // namespace ze::tables
