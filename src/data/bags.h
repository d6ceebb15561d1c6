// The index bags of the selected work area, by their full paths. Here a bag that is named without
// an extension gets ".NTX".
#pragma once

#include <string>
#include <vector>

#include "tables/orders.h"
#include "tables/work_areas.h"

namespace ze {

// The bag of each order, by order number: a bag of three orders is listed three times.
using BagList = std::vector<std::string>;

// A bag that another program keeps to itself is not opened, and so not kept up to date: see NETERR.
void ORDADD(const std::string& cBag);

// ORDCREATE, with every "FIELD -> " taken out of the key.
void ORDBUILD(OrderArgs args);

// The open bags, all of them or all but one.
BagList ORDLIST();
BagList ORDLIST(const std::string& cExceptBag);

// Opens the bags of a list, and answers an empty one.
BagList ORDLIST(const BagList& aBags);

// The scopes that the controlling order has when this is made.
struct Scopes {
    Value top = ORDSCOPE(Scope::kTop);
    Value bottom = ORDSCOPE(Scope::kBottom);

    // Sets those that were set, on the order that is controlling now.
    void Apply() const;
};

// The driver of this name hands expressions to a database, which has a syntax of its own.
inline bool IsSqlTable() { return RDDNAME() == "ADORDD"; }
std::string WithoutFieldPrefixes(const std::string& expression);

}  // namespace ze
