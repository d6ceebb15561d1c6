#include "data/views.h"

#include <map>

#include "data/bags.h"
#include "data/commands.h"
#include "data/table_files.h"
#include "data/waiting.h"
#include "runtime/errors.h"
#include "runtime/text.h"
#include "services/area_close.h"
#include "services/paths.h"

namespace ze {
namespace {

constexpr int kClearAttempts = 3;

struct NotedOrder {
    std::string table;  // the number means nothing to the next table that is opened in the area
    int number = 0;     // 0 is the natural order
};

std::map<int, NotedOrder> orderBeforeView;  // by work area

bool IsViewControlling() { return ORDNAME().starts_with(kTemporaryMark + std::string("VIEW")); }

std::string KeyOf(const ViewArgs& args) {
    if (!IsBlank(args.cKey)) return args.cKey;
    return INDEXORD() != 0 ? ORDKEY() : "RECNO()";
}

// The server has neither this station's variables, nor its positions in other tables.
bool MeansTheSameOnServer(const std::string& text) {
    const std::optional<Expression> expression = Expression::TryCompile(text);
    return expression && expression->IsConfinedTo(
                             ALIAS(), [](std::string_view name) { return FIELDPOS(name) != 0; });
}

// Nor does it know the controlling order and its scopes, or what a function object does.
bool CanBeSent(const ViewArgs& args) {
    const bool conditionIsKnown = IsBlank(args.cFor) ? !args.bFor : MeansTheSameOnServer(args.cFor);
    return !args.lCurrent && conditionIsKnown && MeansTheSameOnServer(args.cKey);
}

// Nothing when the server would wait for ever for a table that this station has to itself.
std::optional<ViewRequest::Area> DescribeArea(int number) {
    const AreaScope inArea{number};
    ViewRequest::Area area{number, UPPER(DBINFO(TableInfo::kFullPath)), ALIAS(), ORDLIST()};
    if (!FOPEN(area.table, {.shared = true})) return std::nullopt;
    return area;
}

bool BuildOnServer(const ViewArgs& args) {
    if (!args.lServer || !CanBeSent(args) || !ISSERVERRUNNING()) return false;
    ViewRequest request{.alias = ALIAS(),
                        .tag = ViewTag(SELECT()),
                        .key = ALLTRIM(args.cKey),
                        .condition = ALLTRIM(args.cFor),
                        .isUnique = args.lUnique};
    for (const int number : UsedAreas()) {
        if (number == kSystemLockArea || ALIAS(number) == "TORQLOCK") continue;
        const std::optional<ViewRequest::Area> area = DescribeArea(number);
        if (!area) return false;
        request.areas.push_back(*area);
    }
    return BuildViewOnServer(request, ViewBag(SELECT()));
}

void BuildHere(const ViewArgs& args) {
    if (IsSqlTable()) {
        ORDCONDSET({.cFor = WithoutFieldPrefixes(args.cFor), .lUseCurrent = args.lCurrent});
    } else {
        SetViewConditions(args.bFor ? args.bFor : CompileCondition(args.cFor), args.lCurrent);
    }
    ORDBUILD({.cBag = ViewBag(SELECT()), .cKey = args.cKey, .lUnique = args.lUnique});
}

}  // namespace

void DBSETVIEW(const ViewArgs& args) {
    const int area = SELECT();
    const BagList bags = ORDLIST(ViewBag(area));
    const std::string previousOrder = ORDNAME();
    const Scopes scopes;
    ViewArgs view = args;
    view.cKey = KeyOf(args);
    if (!args.lKeepOrder && !IsViewControlling()) {
        orderBeforeView[area] = {DBINFO(TableInfo::kFullPath), INDEXORD()};
    }

    const bool showsPopup = !args.lNoMsg.value_or(!CURMSG().value_or("").empty());
    if (showsPopup) Popup({.cText = "Elaborazione in corso..."});
    const bool built = Recover([&] {
        if (!view.lCurrent) ORDLISTCLEAR();
        if (!BuildOnServer(view)) BuildHere(view);
    });

    // Also after a failure: a table that went on without its bags would leave them out of date.
    // Any area may have been selected while the message was up.
    DBSELECTAREA(area);
    ORDLISTCLEAR();
    ORDLIST(bags);
    if (built) ORDADD(ViewBag(area));
    ORDSETFOCUS(built ? ViewTag(area) : previousOrder);
    scopes.Apply();
    if (showsPopup) Popup();
    if (!built) throw Abandon{};
    DBGOTOP();
}

void DBCLEARVIEW(bool lKeepCurrent) {
    const int area = SELECT();
    const BagList bags = ORDLIST(ViewBag(area));
    const std::string currentOrder = ORDNAME();
    const Scopes scopes;
    const NotedOrder noted = orderBeforeView[area];
    const auto clear = [&] {
        DBSELECTAREA(area);
        ORDLISTCLEAR();
        DELETEINDEX(ViewBag(area));
        ORDLIST(bags);
        if (lKeepCurrent) {
            ORDSETFOCUS(currentOrder);
        } else if (noted.number != 0 && noted.table == DBINFO(TableInfo::kFullPath)) {
            ORDSETFOCUS(noted.number);
        }
        scopes.Apply();
        DBGOTOP();
    };
    for (int attempt = 0; attempt < kClearAttempts; ++attempt) {
        if (Recover(clear)) return;
    }
    throw Abandon{};
}

// Navigation would hide a deleted record anyway, but in a unique view it would hide its key too.
void SetViewConditions(RecordTest bFor, bool lCurrent) {
    ORDCONDSET({.cFor = "!DELETED()",
                .bFor = [test = std::move(bFor)] { return !DELETED() && (!test || test()); },
                .lUseCurrent = lCurrent});
}

RecordTest CompileCondition(const std::string& cFor) {
    if (IsBlank(cFor)) return {};
    return [condition = Expression(cFor)] { return EvaluateInArea(condition).AsFlag(); };
}

}  // namespace ze
