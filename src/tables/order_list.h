// The open bags of a work area.
#pragma once

#include "tables/open_bag.h"

namespace ze::tables {

// An order and the bag that holds it; both null for the natural order.
struct OrderRef {
    OpenBag* bag = nullptr;
    Order* order = nullptr;

    explicit operator bool() const { return order != nullptr; }
    Order* operator->() const { return order; }
    bool operator==(const OrderRef&) const = default;
};

class OrderList {
public:
    OrderList(TableFile& table, CurrentRecord& record) : table_(table), record_(record) {}

    // By number: the first is order 1.
    std::vector<OrderRef> All() const;

    // Answers the bag's first order, or nothing when the bag was open already.
    OrderRef Open(const std::string& name);
    OrderRef Build(const std::string& name, const TagDefinition& definition, BuildSource source);
    void Close() { bags_.clear(); }

    // Changes every bag, and with `changeTable` the table, as one step: other processes see all of
    // it or nothing, and after an interruption the bags are rebuilt from the table.
    void Change(const std::function<void(OpenBag&)>& changeBag,
                const std::function<void()>& changeTable);

    void Flush();

private:
    OpenBag* Find(const std::string& name) const;
    std::unique_ptr<OpenBag> OpenFile(const std::string& name, OpenMode::Creation creation);

    TableFile& table_;
    CurrentRecord& record_;
    std::vector<std::unique_ptr<OpenBag>> bags_;
};

}  // namespace ze::tables
