#include "tables/orders.h"

#include <algorithm>

#include "runtime/file_name.h"
#include "runtime/text.h"
#include "tables/boundary.h"
#include "tables/work_areas.h"

namespace ze {

using namespace tables;

namespace {

constexpr std::string_view kBagExtension = ".CDX";

std::string TagName(std::string_view name) {
    return RTRIM(UPPER(LTRIM(name)).substr(0, TagDefinition::kNameLength));
}

OrderRef Numbered(const OpenTable& open, int nOrder) {
    const std::vector<OrderRef> all = open.orders.All();
    return nOrder >= 1 && nOrder <= std::ssize(all) ? all[nOrder - 1] : OrderRef{};
}

// The number of the first order that passes the test, or 0.
int NumberOf(const std::function<bool(OrderRef)>& test) {
    return Ask([&](OpenTable& open) {
        const std::vector<OrderRef> all = open.orders.All();
        const auto found = std::find_if(all.begin(), all.end(), test);
        return found == all.end() ? 0 : static_cast<int>(found - all.begin()) + 1;
    });
}

// An order of the selected table, with 0 for the controlling one.
OrderRef Chosen(int nOrder) {
    return Ask([&](OpenTable& open) {
        return nOrder == 0 ? open.navigator.focus() : Numbered(open, nOrder);
    });
}

// The order's bag first takes in another station's changes, such as the order made anew.
OrderRef Current(int nOrder) {
    return Guarded([&] {
        const OrderRef order = Chosen(nOrder);
        if (order) order.bag->TakeInChanges();
        return order;
    });
}

TagDefinition DefinitionOf(int nOrder) {
    const OrderRef order = Current(nOrder);
    return order ? order->definition() : TagDefinition{};
}

void StartWith(OpenTable& open, OrderRef order) {
    open.navigator.SetFocus(order);
    open.navigator.Forget();
    open.navigator.GoToFirst(Direction::kForward);
}

}  // namespace

void ORDLISTADD(const std::string& cBag) {
    GuardedOrRefused(kOpenFault, [&] {
        OpenTable& open = SettledTable();
        const OrderRef first = open.orders.Open(WithDefaultExtension(cBag, kBagExtension));
        if (first && !open.navigator.focus()) StartWith(open, first);
    });
}

void ORDLISTCLEAR() {
    Guarded([] {
        OpenTable& open = SettledTable();
        open.navigator.SetFocus({});
        open.orders.Close();
    });
}

void ORDCONDSET(OrderConditions conditions) {
    Guarded([&] { TableToChange().nextConditions = std::move(conditions); });
}

void ORDCREATE(const OrderArgs& args) {
    Guarded([&] {
        OrderConditions conditions = std::exchange(TableToChange().nextConditions, {});
        OpenTable& open = SettledTable();
        BuildSource source{.admits = std::move(conditions.bFor), .key = args.bKey};
        if (conditions.lUseCurrent && open.navigator.focus())
            source.records = open.navigator.RecordsInScope();

        const std::string bag = WithDefaultExtension(args.cBag, kBagExtension);
        const TagDefinition definition{
            .name = TagName(IsBlank(args.cTag) ? WithoutExtension(NamePart(bag)) : args.cTag),
            .key = args.cKey,
            .condition = ALLTRIM(conditions.cFor),
            .isUnique = args.lUnique,
            .isSelection = source.admits || source.records};
        open.navigator.Forget();
        StartWith(open, open.orders.Build(bag, definition, std::move(source)));
    });
}

int INDEXORD() {
    return NumberOf([focus = Chosen(0)](OrderRef order) { return order == focus; });
}

int ORDSETFOCUS(int nOrder) {
    const int previous = INDEXORD();
    Guarded([&] {
        OpenTable& open = TableToChange();
        open.navigator.SetFocus(Numbered(open, nOrder));
    });
    return previous;
}

int ORDSETFOCUS(std::string_view cTag) {
    const std::string name = TagName(cTag);
    return ORDSETFOCUS(NumberOf([&](OrderRef order) { return order->definition().name == name; }));
}

// A name stays with its order, however that is made anew.
std::string ORDNAME(int nOrder) {
    const OrderRef order = Chosen(nOrder);
    return order ? order->definition().name : "";
}

std::string ORDKEY(int nOrder) { return DefinitionOf(nOrder).key; }

std::string ORDFOR(int nOrder) { return DefinitionOf(nOrder).condition; }

std::string ORDBAGNAME(int nOrder) {
    const OrderRef order = Chosen(nOrder);
    return order ? order.bag->file().path() : "";
}

bool ORDISUNIQUE(int nOrder) { return DefinitionOf(nOrder).isUnique; }

Value ORDKEYVAL() {
    const OrderRef order = Current(0);
    return Guarded([&] { return order ? order->KeyValue() : Value{}; });
}

Value ORDSCOPE(Scope nScope) {
    const OrderRef order = Chosen(0);
    return order ? order->scope(nScope) : Value{};
}

void ORDSCOPE(Scope nScope, Value xValue) {
    Guarded([&] { TableToChange().navigator.SetScope(nScope, std::move(xValue)); });
}

bool DBSEEK(const Value& xKey) {
    return Guarded([&] { return SettledTable().navigator.Seek(xKey); });
}

int ORDKEYCOUNT() {
    return Ask([](OpenTable&) {
        return static_cast<int>(SettledTable().navigator.VisibleRecords().size());
    });
}

int ORDKEYNO() {
    return Ask([](OpenTable&) { return static_cast<int>(SettledTable().navigator.KeyNumber()); });
}

void ORDKEYGOTO(int nKeyNo) {
    Guarded([&] { SettledTable().navigator.GoToKey(std::max(0, nKeyNo)); });
}

KeyCountHold::KeyCountHold(std::string_view cAlias) : area_(SELECT(cAlias)) {
    const AreaScope inArea(area_);
    table_ = SelectedTable();
    if (table_) table_->navigator.Hold();
}

KeyCountHold::~KeyCountHold() {
    if (!table_) return;
    const AreaScope inArea(area_);
    if (SelectedTable() == table_) table_->navigator.Release();
}

}  // namespace ze
