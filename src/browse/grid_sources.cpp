// The three kinds of source. Each skipper moves as far as it can, stays on a row, and answers how
// far it went.
#include "browse/grid.h"

#include "runtime/errors.h"
#include "runtime/text.h"
#include "tables/orders.h"
#include "tables/work_areas.h"

namespace ze {
namespace {

int DBFSKIPPER(int nSkip) {
    const int before = ORDKEYNO();
    DBSKIP(nSkip);
    if (DBEOF()) DBGOBOTTOM();
    return ORDKEYNO() - before;
}

int ARRAYSKIPPER(int nLength, int& nAt, int nSkip) {
    const int before = nAt;
    nAt = static_cast<int>(std::clamp<int64_t>(int64_t{nAt} + nSkip, 1, std::max(1, nLength)));
    return nAt - before;
}

int ADOSKIPPER(const RecordSet& oRs, int nSkip) {
    const int before = oRs.AbsolutePosition();
    oRs.Move(nSkip);
    if (oRs.IsEof()) oRs.MoveLast();
    if (oRs.IsBof()) oRs.MoveFirst();
    return oRs.AbsolutePosition() - before;
}

// Wraps a step so that it runs in the work area that the alias names at the time of the call.
// Without an alias the table counts as empty.
template <class Result, class... Arguments>
auto InArea(const std::string& cAlias, Result (*step)(Arguments...)) {
    return [&cAlias, step](Arguments... arguments) {
        if (cAlias.empty()) return Result();
        const AreaScope inTable(cAlias);
        return step(arguments...);
    };
}

int SettleTable() {
    if (!DBEOF() && ORDKEYNO() == 0) DBSKIP(1);
    if (DBEOF()) DBGOBOTTOM();
    return ORDKEYNO();
}

}  // namespace

void TWBrowse::UseTable() {
    bLogicLen = InArea(cAlias, ORDKEYCOUNT);
    bGoTop = InArea(cAlias, DBGOTOP);
    bGoBottom = InArea(cAlias, DBGOBOTTOM);
    bSkip = InArea(cAlias, DBFSKIPPER);
}

void TWBrowse::UseArray(std::function<int()> length) {
    cAlias = "ARRAY";
    nAt = 1;
    bLogicLen = length;
    bGoTop = [this] { nAt = 1; };
    bGoBottom = [this, length] { nAt = length(); };
    bSkip = [this, length](int nRows) { return ARRAYSKIPPER(length(), nAt, nRows); };
    recordSet_.reset();
}

void TWBrowse::SetADO(IDispatch& oRs) {
    cAlias = "ADO";
    recordSet_ = RecordSet(oRs);
    bLogicLen = [this] { return recordSet_->RecordCount(); };
    bGoTop = [this] { recordSet_->MoveFirst(); };
    bGoBottom = [this] { recordSet_->MoveLast(); };
    bSkip = [this](int nRows) { return ADOSKIPPER(*recordSet_, nRows); };
}

bool TWBrowse::IsTable() const { return UPPER(cAlias) != "ARRAY" && UPPER(cAlias) != "ADO"; }

// Sees that the source stands on one of its rows, and answers which, if that can be found out.
std::optional<int> TWBrowse::SettleSource(const std::optional<RecordSet>& oRs) {
    std::optional<int> row;
    if (IsTable()) {
        Recover([&] { row = InArea(cAlias, SettleTable)(); });
    } else if (UPPER(cAlias) == "ARRAY") {
        row = nAt = std::max(1, std::min(nAt, bLogicLen()));
    } else if (oRs) {
        row = oRs->AbsolutePosition();
    }
    return row;
}

void TWBrowse::MoveSourceTo(int row) {
    if (IsTable()) {
        InArea(cAlias, ORDKEYGOTO)(row);
    } else {
        Skip(row - CurrentRow());
    }
}

}  // namespace ze
