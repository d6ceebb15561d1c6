#include "data/key_search.h"

#include "browse/grid.h"
#include "runtime/settings.h"
#include "runtime/text.h"
#include "tables/orders.h"

namespace ze {
namespace {

// Shared by all grids.
std::string searchText;
int searchRecord = 0;

std::optional<char> Capital(int nKey) {
    if (nKey < ' ' || nKey > '~') return {};
    return ToUpper(static_cast<char>(nKey));
}

bool BeginsCaseBlind(const Value& value, const std::string& prefix) {
    return !DBEOF() && value.IsText() && UPPER(value.AsText()).starts_with(UPPER(prefix));
}

void EndSearch(TWBrowse& oBrw, bool found, int start) {
    if (!found) DBGOTO(start);
    if (settings.hideDeleted && DELETED()) DBSKIP(1);
    if (RECNO() != start) STABILIZE(oBrw);
}

}  // namespace

bool SeekIfOrdered(const Value& xKey) { return ORDKEYVAL().type() == xKey.type() && DBSEEK(xKey); }

void KEYSEARCH() { searchText.clear(); }

void KEYSEARCH(TWBrowse& oBrw, int nKey, const std::string& cScope) {
    const auto dropLast = [] {
        if (!searchText.empty()) searchText.pop_back();
    };
    const int start = RECNO();
    if (start != searchRecord) searchText.clear();
    if (const auto letter = Capital(nKey)) {
        searchText += *letter;
    } else if (nKey == VK_BACK) {
        dropLast();
    } else {
        return;
    }
    const bool found = SeekIfOrdered(cScope + searchText);
    if (!found) dropLast();
    EndSearch(oBrw, found, start);
    searchRecord = RECNO();
}

void KEYSEEK(TWBrowse& oBrw, int nKey, const std::string& cScope) {
    const auto letter = Capital(nKey);
    if (!letter) return;
    const std::string prefix = cScope + *letter;
    const int start = RECNO();
    if (BeginsCaseBlind(ORDKEYVAL(), prefix)) {
        DBSKIP(1);
        const bool nextBeginsSo = BeginsCaseBlind(ORDKEYVAL(), prefix);
        DBGOTO(start);
        if (nextBeginsSo) return oBrw.GoDown();
    }
    const bool found = SeekIfOrdered(prefix) || SeekIfOrdered(cScope + ToLower(*letter));
    if (found && RECNO() != start) oBrw.nRowPos = 1;
    EndSearch(oBrw, found, start);
}

void KEYLOCATE(TWBrowse& oBrw, int nKey, const std::string& cField) {
    const auto letter = Capital(nKey);
    if (!letter) return;
    const RecordTest beginsSo = [&, field = Expression(cField)] {
        return BeginsCaseBlind(EvaluateInArea(field), {*letter});
    };
    const int start = RECNO();
    DBSKIP(1);
    EndSearch(oBrw, DBLOCATE(beginsSo, true) || DBLOCATE(beginsSo), start);
}

}  // namespace ze
