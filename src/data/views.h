// Views. A view is a temporary order that holds only the records which meet a condition and are not
// deleted. Each work area can have one, in a bag of its own in the session's folder. It lasts until
// DBCLEARVIEW, DBCLOSE or the end of the program.
#pragma once

#include <optional>
#include <string>

#include "tables/orders.h"

namespace ze {

struct ViewArgs {
    // The same condition in two forms, of which one is enough. The server can use only the text.
    RecordTest bFor;
    std::string cFor;

    std::string cKey;  // by default the controlling order's key, or else the record number
    std::optional<bool> lNoMsg;  // no wait popup; by default, none when one with a text is open
    bool lUnique = false;        // one record of each key
    bool lCurrent = false;       // choose among the controlling order's records, within its scopes
    bool lKeepOrder = false;     // do not note the controlling order for DBCLEARVIEW

    // Has the command server do the work. It is done here all the same when the server does not
    // run, fails, or could not be told all that the view depends on.
    bool lServer = false;
};

// Builds the selected area's view, makes it the controlling order with the scopes of the previous
// one, and goes to its top. When the build is abandoned, the area keeps its other bags.
void DBSETVIEW(const ViewArgs& args);

// Removes the view and goes to the top of the order that was controlling before it or, with
// `lKeepCurrent`, of the present one. After the third failure it abandons the operation.
void DBCLEARVIEW(bool lKeepCurrent = false);

// Has the next ORDBUILD take only the records that pass the test, if any, and are not deleted.
void SetViewConditions(RecordTest bFor, bool lCurrent);

// The test that a condition's text stands for; none for a blank text.
RecordTest CompileCondition(const std::string& cFor);

}  // namespace ze
