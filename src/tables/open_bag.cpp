#include "tables/open_bag.h"

#include <algorithm>

#include "runtime/errors.h"

namespace ze::tables {

RangeLock OpenBag::Enter() {
    RangeLock lock = bag_.Lock();
    bag_.Refresh();
    TakeInTags();
    if (pages().IsInterrupted()) Rebuild();
    return lock;
}

void OpenBag::TakeInChanges() {
    if (pages().IsUnchangedSince(pages().State())) return;
    const RangeLock lock = Enter();
}

IndexTree OpenBag::Tree(const Order& order) {
    return bag_.Tree(order.definition().name, order.format());
}

// A key that is missing is no error: a selection lacks records that its condition admits.
void OpenBag::Update(const RecordImage* before, const RecordImage& after) {
    for (const Order& order : orders_) {
        const std::optional<std::string> oldKey = before ? order.KeyOf(*before) : std::nullopt;
        const std::optional<std::string> newKey = order.KeyOf(after);
        if (oldKey == newKey) continue;
        IndexTree tree = Tree(order);
        const auto noted = pages().Noting(after.number, before == nullptr);
        if (oldKey) tree.Remove({*oldKey, after.number});
        if (newKey && !(order.definition().isUnique && tree.HasKey(*newKey)))
            tree.Insert({*newKey, after.number});
    }
}

// The lock is held from the first record on, so nobody who has the bag open changes one meanwhile.
Order& OpenBag::Build(Order order, BuildSource source) {
    const RangeLock lock = bag_.Lock();
    if (file().Size() == 0) {
        bag_.Clear();
        pages().Finish();
    }
    bag_.Refresh();

    // A bag's only order is replaced whatever state it is in.
    const TagDefinition& definition = order.definition();
    const bool replaces = bag_.Has(definition.name);
    if (!replaces || bag_.tags().size() > 1) {
        TakeInTags();
        if (pages().IsInterrupted()) Rebuild();
    }
    const KeySorter keys = SortedKeys(order, std::move(source));

    // Others are told of an order made anew once the bag holds it, or whatever a failure left of
    // it. Told before, one of them could count the old order in between and take that count for
    // the new one's. No record is shown or hidden but through the bag, whose header tells.
    try {
        bag_.Store(definition, order.format(), keys);
        pages().Finish();
    } catch (...) {
        if (replaces) table_.AnnounceChange(false);
        throw;
    }
    if (replaces) table_.AnnounceChange(false);
    return Keep(std::move(order));
}

void OpenBag::TakeInTags() {
    for (const BagFile::Tag& tag : bag_.tags()) {
        const TagDefinition& definition = tag.definition;
        const auto isIt = [&](const Order& order) { return order.definition() == definition; };
        if (std::any_of(orders_.begin(), orders_.end(), isIt)) continue;

        // Made anew elsewhere, an order keeps the scopes that were set on it here.
        Order order = OrderOf(definition);
        for (Order& known : orders_) {
            if (known.definition().name != definition.name) continue;
            for (const Scope which : {Scope::kTop, Scope::kBottom})
                order.scope(which) = known.scope(which);
        }
        Keep(std::move(order));
    }
}

// A definition read from the file that cannot give a key for this table is damaged, or belongs to
// another table: either way the bag is not sound. Only a failure of another file is its own error.
Order OpenBag::OrderOf(const TagDefinition& definition) {
    file().Require(Expression::TryCompile(definition.key) &&
                   (definition.condition.empty() || Expression::TryCompile(definition.condition)));
    try {
        return {definition, table_.layout(), record_};
    } catch (const ErrorRecord& error) {
        if (!error.fileName.empty()) throw;
    }
    file().ThrowCorrupt();
}

Order& OpenBag::Keep(Order order) {
    for (Order& known : orders_) {
        if (known.definition().name == order.definition().name) return known = std::move(order);
    }
    return orders_.emplace_back(std::move(order));
}

// The table is always whole, and the definitions say what belongs in each order. They do not for a
// selection, which only its maker can build again.
void OpenBag::Rebuild() {
    const auto isSelection = [](const Order& order) { return order.definition().isSelection; };
    file().Require(file().IsWritable() &&
                   std::none_of(orders_.begin(), orders_.end(), isSelection));
    bag_.Clear();
    for (const Order& order : orders_) Tree(order).Fill(SortedKeys(order, {}));
    pages().Finish();
}

KeySorter OpenBag::SortedKeys(const Order& order, BuildSource source) {
    if (source.records) std::sort(source.records->begin(), source.records->end());
    const size_t count = source.records ? source.records->size() : table_.Count();

    KeySorter keys{order.format().length, count};
    TableFile::Reader reader{table_};
    RecordImage image;
    const auto shown = record_.Show(image);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t number = source.records ? (*source.records)[i] : i + 1;
        if (number == image.number) continue;  // a stale order may list a record twice
        image = {number, reader.Read(number)};
        if (source.admits ? !source.admits() : !order.Admits()) continue;
        if (source.key) {
            keys.Add(number, order.Encode(source.key()));
        } else if (const std::optional<std::string_view> plain = order.PlainKey(image.bytes)) {
            keys.Add(number, *plain);
        } else {
            keys.Add(number, order.Key());
        }
    }
    keys.Sort(order.definition().isUnique);
    return keys;
}

}  // namespace ze::tables
