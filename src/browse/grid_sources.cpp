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

struct TableSpot {
    int row;
    int record;
    int settled;
};

// A record that is no longer visible gives way to the next, or to the last at the end.
TableSpot SettleTable() {
    int settled = 0;
    if (!DBEOF() && ORDKEYNO() == 0) {
        DBSKIP(1);
        settled = 1;
    }
    if (DBEOF()) {
        DBGOBOTTOM();
        settled = -1;
    }
    return {ORDKEYNO(), DBEOF() ? 0 : RECNO(), settled};
}

// A record set that stands past either end, as a search that found nothing leaves it, and which
// then answers a negative position, is put on the row at that end.
int SettleRecordSet(const RecordSet& oRs, int length) {
    if (length > 0) {
        if (oRs.IsEof() || oRs.AbsolutePosition() > length) {
            oRs.MoveLast();
        } else if (oRs.IsBof()) {
            oRs.MoveFirst();
        }
    }
    return oRs.AbsolutePosition();
}

}  // namespace

void TWBrowse::UseTable() {
    bLogicLen = InArea(cAlias, ORDKEYCOUNT);
    bGoTop = InArea(cAlias, DBGOTOP);
    bGoBottom = InArea(cAlias, DBGOBOTTOM);
    bSkip = InArea(cAlias, DBFSKIPPER);
    version_ = InArea(cAlias, DBVERSION);
}

void TWBrowse::UseArray(std::function<int()> length) {
    cAlias = "ARRAY";
    nAt = 1;
    bLogicLen = length;
    bGoTop = [this] { nAt = 1; };
    bGoBottom = [this, length] { nAt = length(); };
    bSkip = [this, length](int nRows) { return ARRAYSKIPPER(length(), nAt, nRows); };
    recordSet_.reset();
    version_ = nullptr;
}

void TWBrowse::SetADO(IDispatch& oRs) {
    cAlias = "ADO";
    recordSet_ = RecordSet(oRs);
    bLogicLen = [this] { return recordSet_->RecordCount(); };
    bGoTop = [this] { recordSet_->MoveFirst(); };
    bGoBottom = [this] { recordSet_->MoveLast(); };
    bSkip = [this](int nRows) { return ADOSKIPPER(*recordSet_, nRows); };
    version_ = nullptr;
}

bool TWBrowse::IsTable() const { return UPPER(cAlias) != "ARRAY" && UPPER(cAlias) != "ADO"; }

// Sees that the source stands on one of its rows, and reads where. The version comes first, so
// that a change made in the meantime is seen the next time.
TWBrowse::Sighting TWBrowse::Look(const std::optional<RecordSet>& oRs) {
    Sighting now{.version = version_ ? version_() : 0, .length = bLogicLen(), .row = CurrentRow()};
    if (IsTable()) {
        Recover([&] {
            const auto [row, record, settled] = InArea(cAlias, SettleTable)();
            now.row = row;
            now.record = record;
            now.settled = settled;
        });
        return now;
    }
    if (UPPER(cAlias) == "ARRAY") {
        now.row = nAt = std::max(1, std::min(nAt, now.length));
    } else if (oRs) {
        now.row = SettleRecordSet(*oRs, now.length);
    }
    now.record = now.length > 0 ? now.row : 0;
    return now;
}

std::optional<int> TWBrowse::TableRecord() {
    if (!IsTable()) return {};
    return InArea(cAlias, RECNO)();
}

void TWBrowse::ReturnToRecord(int record) { InArea(cAlias, DBGOTO)(record); }

void TWBrowse::MoveSourceTo(int row) {
    if (IsTable()) {
        InArea(cAlias, ORDKEYGOTO)(row);
    } else {
        Skip(row - CurrentRow());
    }
}

}  // namespace ze
