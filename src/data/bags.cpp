#include "data/bags.h"

#include "runtime/file_name.h"
#include "runtime/text.h"
#include "services/file_calls.h"

namespace ze {
namespace {

constexpr char kBagExtension[] = ".NTX";

}  // namespace

void ORDADD(const std::string& cBag) { ORDLISTADD(WithDefaultExtension(cBag, kBagExtension)); }

void ORDBUILD(OrderArgs args) {
    args.cBag = WithDefaultExtension(args.cBag, kBagExtension);
    args.cKey = WithoutFieldPrefixes(args.cKey);
    ORDCREATE(args);
}

BagList ORDLIST() {
    BagList bags;
    for (int order = 1; !ORDBAGNAME(order).empty(); ++order) bags.push_back(ORDBAGNAME(order));
    return bags;
}

BagList ORDLIST(const std::string& cExceptBag) {
    const std::string unwanted = UPPER(FULLNAME(WithDefaultExtension(cExceptBag, kBagExtension)));
    BagList bags = ORDLIST();
    std::erase_if(bags, [&](const std::string& bag) { return UPPER(bag) == unwanted; });
    return bags;
}

BagList ORDLIST(const BagList& aBags) {
    for (const std::string& bag : aBags) ORDADD(bag);
    return {};
}

void Scopes::Apply() const {
    if (!top.IsNil()) ORDSCOPE(Scope::kTop, top);
    if (!bottom.IsNil()) ORDSCOPE(Scope::kBottom, bottom);
}

std::string WithoutFieldPrefixes(const std::string& expression) {
    return STRTRAN(expression, "FIELD -> ", "");
}

}  // namespace ze
