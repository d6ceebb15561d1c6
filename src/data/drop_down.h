// A drop-down list for an edit field, drawn from a table.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace ze {

class TControl;
class TFont;
class TGet;

// The conditions, keys and fields are texts of expressions.
struct ComboArgs {
    std::string cTable;
    std::string cBag;

    // Any of the first three restricts the list through a view.
    std::string cScope;  // what the keys begin with
    std::string cFilter;
    std::string cKey;      // by default the bag's first order's
    bool lUnique = false;  // one record of each key, in a view without a scope

    std::string cField;     // what is listed, and put into the edit field
    std::string cCodeExpr;  // gives the chosen record's text for the edit field's `cCode`
    TGet& oGet;
    TControl* oBtn = nullptr;   // the button that opens the list; disabled meanwhile
    std::optional<int> nWidth;  // by default from the field to the button
    int nRows = 9;
    std::optional<bool> lRight;  // by default, true for numbers

    // Typing searches with KEYSEARCH, or else with KEYLOCATE on `cLocate`, or else with KEYSEEK.
    bool lSearch = false;
    std::string cLocate;

    std::shared_ptr<TFont> oFont;
};

// Opens the list at the record that matches the field, which then follows the selection. A click
// or Enter keeps the value and evaluates the field's `bChange`; Esc or a click elsewhere puts the
// old one back. The call lasts as long as the list, and has the table open in an area of its own.
void DBCOMBO(const ComboArgs& args);

}  // namespace ze
