#include "tables/order_list.h"

#include <algorithm>

#include "runtime/errors.h"
#include "runtime/files.h"
#include "runtime/text.h"

namespace ze::tables {

std::vector<OrderRef> OrderList::All() const {
    std::vector<OrderRef> all;
    for (const auto& bag : bags_) {
        for (Order& order : bag->orders()) all.push_back({bag.get(), &order});
    }
    return all;
}

OrderRef OrderList::Open(const std::string& name) {
    if (Find(name)) return {};
    std::unique_ptr<OpenBag> bag = OpenFile(name, OpenMode::kExisting);
    bag->Enter();
    bag->file().Require(!bag->orders().empty());
    OpenBag& kept = *bags_.emplace_back(std::move(bag));
    return {&kept, &kept.orders().front()};
}

OrderRef OrderList::Build(const std::string& name, const TagDefinition& definition,
                          BuildSource source) {
    Order order{definition, table_.layout(), record_};
    if (OpenBag* bag = Find(name)) return {bag, &bag->Build(std::move(order), std::move(source))};

    const bool isNew = !FILE(name);
    std::unique_ptr<OpenBag> bag =
        OpenFile(name, isNew ? OpenMode::kCreateNew : OpenMode::kExisting);
    try {
        Order& built = bag->Build(std::move(order), std::move(source));
        return {bags_.emplace_back(std::move(bag)).get(), &built};
    } catch (...) {
        if (isNew) bag->file().Discard();
        throw;
    }
}

void OrderList::Change(const std::function<void(OpenBag&)>& changeBag,
                       const std::function<void()>& changeTable) {
    // Every process locks in the same order, however it reaches the folder and whichever bag it
    // opened first, so no two wait for each other.
    std::vector<std::pair<std::string, OpenBag*>> byName;
    for (const auto& bag : bags_)
        byName.emplace_back(UPPER(NamePart(bag->file().path())), bag.get());
    std::sort(byName.begin(), byName.end());
    std::vector<RangeLock> locks;
    for (const auto& [name, bag] : byName) locks.push_back(bag->Enter());

    for (const auto& bag : bags_) changeBag(*bag);
    for (const auto& bag : bags_) bag->pages().Save();
    changeTable();
    for (const auto& bag : bags_) bag->pages().Finish();
}

void OrderList::Flush() {
    for (const auto& bag : bags_) bag->file().Flush();
}

OpenBag* OrderList::Find(const std::string& name) const {
    const std::string path = UPPER(fileSystem->FullName(name));
    for (const auto& bag : bags_) {
        if (UPPER(bag->file().path()) == path) return bag.get();
    }
    return nullptr;
}

// A table that is only read may still get new orders, so its bags are writable where they can be.
std::unique_ptr<OpenBag> OrderList::OpenFile(const std::string& name, OpenMode::Creation creation) {
    const auto open = [&](OpenMode::Access access) {
        const OpenMode mode{access, table_.file().IsShared(), creation};
        return std::make_unique<OpenBag>(DataFile{name, mode}, table_, record_);
    };
    try {
        return open(OpenMode::kReadWrite);
    } catch (const ErrorRecord&) {
        if (table_.file().IsWritable() || creation != OpenMode::kExisting) throw;
    }
    return open(OpenMode::kRead);
}

}  // namespace ze::tables
