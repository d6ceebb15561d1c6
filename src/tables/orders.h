// The orders of the selected work area. An order is a named index of the table; a bag is a file of
// orders. The orders of the open bags are numbered from 1, and are kept up to date with every
// change. One of them may be the controlling order, which moves follow; 0 is the natural order.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "runtime/value.h"
#include "tables/records.h"

namespace ze {

// Opens a bag (".CDX" is added to a name without a dot), unless it is open already. When no order
// is controlling, the bag's first one becomes so and the area goes to its top. See NETERR.
void ORDLISTADD(const std::string& cBag);

// Closes every bag, and forgets the scopes of their orders.
void ORDLISTCLEAR();

struct OrderConditions {
    std::string cFor;          // stored with the order; decides about records that change later
    RecordTest bFor;           // when given, decides in place of `cFor` during the build
    bool lUseCurrent = false;  // take only the controlling order's records, within its scopes
};

// Sets the conditions for the area's next ORDCREATE, which uses them up.
void ORDCONDSET(OrderConditions conditions);

struct OrderArgs {
    std::string cBag;             // made when it does not exist
    std::string cTag;             // by default the bag's name without folder and extension
    std::string cKey;             // an expression that gives a text, number, date or flag
    std::function<Value()> bKey;  // when given, computes `cKey` during the build
    bool lUnique = false;         // only the first record of each key
};

// Builds an order, in place of one of that name in the bag, makes it the controlling order and goes
// to its top. Other open bags stay open. Names count in upper case and up to ten characters.
void ORDCREATE(const OrderArgs& args);

// The number of the controlling order.
int INDEXORD();

// Chooses the controlling order, the natural one when there is no such order, and answers the
// number of the previous one. The current record stays.
int ORDSETFOCUS(int nOrder);
int ORDSETFOCUS(std::string_view cTag);

// About an order; here 0 stands for the controlling one. Empty or false when there is none. The
// key, the condition and the uniqueness are read from the bag, as another station may have made
// the order anew.
std::string ORDNAME(int nOrder = 0);
std::string ORDKEY(int nOrder = 0);
std::string ORDFOR(int nOrder = 0);
std::string ORDBAGNAME(int nOrder = 0);  // the full path
bool ORDISUNIQUE(int nOrder = 0);

// The controlling order's key of the current record; nil in the natural order.
Value ORDKEYVAL();

// Each order has its own scopes: the first and the last key that are visible. A text stands for
// every key that begins with it; nil, or a value of another type than the key's, sets no limit.
// Setting one leaves the current record, and does nothing in the natural order.
enum class Scope { kTop, kBottom };
Value ORDSCOPE(Scope nScope);
void ORDSCOPE(Scope nScope, Value xValue);

// Goes to the first visible record with that key (for a text: whose key begins with it), or else to
// the end of the file. An error in the natural order.
bool DBSEEK(const Value& xKey);

// These count visible records from 1, also in the natural order. The first call walks the order;
// later ones cost next to nothing until what is visible changes: a record added, deleted, recalled
// or given another key. After such a change here, or any change under a filter, the order is
// walked again. Another station's is taken in from the records that it changed, and after a
// deletion or a recall from every deletion mark, except where so much has changed that the
// index no longer lists it all. ORDKEYNO is 0 on a record that is not visible, and ORDKEYGOTO
// goes to the end of the file when there is no such key.
int ORDKEYCOUNT();
int ORDKEYNO();
void ORDKEYGOTO(int nKeyNo);

namespace tables {
class OpenTable;
}

// For as long as it lives, the key numbers and the count of the area that the alias names come
// from one count: it is checked against the files only the first time that one is asked for, so
// that an action that reads them many times never counts twice, whatever other stations do. What
// they change meanwhile is taken in after its end. Nothing is held for an alias that is not open.
class [[nodiscard]] KeyCountHold {
public:
    explicit KeyCountHold(std::string_view cAlias);
    ~KeyCountHold();
    KeyCountHold(const KeyCountHold&) = delete;
    KeyCountHold& operator=(const KeyCountHold&) = delete;

private:
    int area_;
    tables::OpenTable* table_ = nullptr;
};

}  // namespace ze
