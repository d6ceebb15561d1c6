// A grid's construction and size, and how it falls into step with its source.
#include "browse/grid.h"

#include "browse/lines.h"
#include "kit/win_calls.h"
#include "runtime/text.h"
#include "tables/orders.h"
#include "tables/work_areas.h"

namespace ze {
namespace {

// What the border and the vertical bar are reckoned to take, whatever the system's metrics.
constexpr int kFrameWidth = 21;

// A key that has been dealt with goes no further: the character that translating it has queued
// would otherwise reach the base, which presses the dialog's default button on Enter, even while
// a window opened for the key is running.
void DropCharacter(HWND hWnd, WPARAM character) {
    MSG next;
    if (win::PeekMessageA(&next, hWnd, WM_CHAR, WM_CHAR, PM_NOREMOVE) && next.wParam == character) {
        win::PeekMessageA(&next, hWnd, WM_CHAR, WM_CHAR, PM_REMOVE);
    }
}

}  // namespace

std::shared_ptr<TWBrowse> TWBrowse::Build(Parent oWnd, const Args& args) {
    auto grid = Make<TWBrowse>(oWnd, args);
    if (!grid->oFont) grid->oFont = TFont::New({.cFaceName = "Arial"});
    grid->cAlias = args.cAlias.value_or(ALIAS());
    grid->bLine = args.bLine;
    grid->aHeaders = args.aHeaders;
    grid->aColSizes = args.aColSizes;
    grid->aJustify.assign(args.aColSizes.size(), Justify::kLeft);
    grid->aActions = args.aActions;
    grid->bChange = args.bChange;
    grid->bLClicked = args.bLClicked;
    grid->bRClicked = args.bRClicked;
    grid->bLDblClick = args.bLDblClick;
    grid->bKeyDown = [&self = *grid](int nKey, LPARAM nKeyFlags) -> Reply {
        if (nKey != VK_RETURN || !self.bLDblClick) return self.oWnd->KeyDown(nKey, nKeyFlags);
        DropCharacter(self.hWnd, VK_RETURN);
        self.bLDblClick(0, 0, 0, self);
        return 0;
    };
    grid->UseTable();
    grid->Register(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
    return grid;
}

TWBrowse& TWBrowse::New(Parent oWnd, const Args& args) {
    const auto grid = Build(oWnd, args);
    grid->Move(args.nTop, args.nLeft, args.nWidth, args.nHeight);
    grid->nStyle = WS_CHILD | WS_BORDER | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL;
    grid->lHScroll = oWnd.get().hWnd != nullptr;
    return Attach(grid);
}

TWBrowse& TWBrowse::ReDefine(Parent oWnd, const Args& args) { return Declare(Build(oWnd, args)); }

void TWBrowse::Default() {
    oVScroll = TScrollBar::WinNew(*this, {.nMin = 0, .nMax = 0});
    oHScroll = TScrollBar::WinNew(*this, {.nMin = 0, .nMax = 0, .lVertical = false});

    // A last column with neither a width nor a title is no column.
    const size_t last = aColSizes.size() - 1;
    if (last < aHeaders.size() && aColSizes[last] == 0 && aHeaders[last].empty()) {
        aColSizes.pop_back();
    }
    AdjustSize();
    if (UPPER(cAlias) != "ADO") Stabilize(false);
}

void TWBrowse::SetColor(std::optional<COLORREF> nClrFore, std::optional<COLORREF> nClrBack,
                        std::shared_ptr<TBrush> oNewBrush) {
    TControl::SetColor(nClrFore, nClrBack, std::move(oNewBrush));
    if (nClrFore) nClrText = *nClrFore;
    if (nClrBack) nClrPane = *nClrBack;
}

int TWBrowse::nRowCount() const { return NWROWS(hWnd, oFont->hFont(), HasHeader()); }

int TWBrowse::UsableWidth() const { return nWidth() - kFrameWidth; }

void TWBrowse::AdjustSize() {
    constexpr int kMargin = 4;
    constexpr int kTolerance = 3;
    const int lineHeight = LineHeight(hWnd, oFont->hFont());
    int height = lineHeight * nRowCount() + HeaderHeight(lineHeight, HasHeader()) + kMargin;
    if (lHScroll) height += GetSystemMetrics(SM_CYHSCROLL);

    const int excess = height - nHeight();
    if (std::abs(excess) > kTolerance) height += excess > 0 ? -lineHeight : lineHeight;
    SetSize(nWidth() + 2, height);
}

Reply TWBrowse::ReSize(int nSizeType, int nWidth, int nHeight) {
    nRowPos = std::min(nRowPos, PageLines());
    if (lCellStyle) {
        while (nColAct > nColPos + nFreeze && !IsColVisible(nColAct)) --nColAct;
        if (lHScroll && oHScroll) oHScroll->SetPos(nColAct);
    }
    return TControl::ReSize(nSizeType, nWidth, nHeight);
}

void TWBrowse::Stabilize(bool lFocus) { FallIntoStep(recordSet_, lFocus); }

void TWBrowse::Stabilize(IDispatch& oRs, bool lFocus) { FallIntoStep(RecordSet(oRs), lFocus); }

void TWBrowse::FallIntoStep(const std::optional<RecordSet>& oRs, bool lFocus) {
    if (cAlias.empty() || !oVScroll) return;
    {
        const auto held = HoldCount();
        SyncColumnBar();
        Adopt(Look(oRs));
        DrawBrowse();
    }
    Tell(bChange);
    if (lFocus) SetFocus();
}

void TWBrowse::Adopt(const Sighting& sighting) {
    seen_ = sighting;
    oVScroll->SetRange(1, sighting.length);
    oVScroll->SetPos(sighting.row);
    FillPage();
}

std::optional<TWBrowse::Sighting> TWBrowse::Follow() {
    if (cAlias.empty() || !oVScroll) return {};
    const Sighting now = Look(recordSet_);
    if (now.IsLike(seen_)) return {};
    // The table goes on from the key by which it reached its record, which may have changed since.
    if (IsTable() && now.record > 0) ReturnToRecord(now.record);
    Adopt(now);
    return now;
}

void TWBrowse::Navigate(int toward, const std::function<bool()>& move) {
    const int before = seen_.record;
    bool moved = false;
    {
        const auto held = HoldCount();
        const auto fresh = Follow();
        if (fresh) DrawBrowse();
        // Going forward from a row that has vanished already reaches the next one.
        moved = (!fresh || toward == 0 || fresh->settled != toward) && move();
        Note();
    }
    if (moved || seen_.record != before) Tell(bChange);
}

std::unique_ptr<KeyCountHold> TWBrowse::HoldCount() const {
    return IsTable() && !cAlias.empty() ? std::make_unique<KeyCountHold>(cAlias) : nullptr;
}

void TWBrowse::CatchUp() {
    Navigate(0, [] { return false; });
}

void TWBrowse::Note() {
    if (cAlias.empty() || !oVScroll) return;
    seen_.length = RowTotal();
    seen_.row = CurrentRow();
    seen_.record = RowTotal() > 0 ? TableRecord().value_or(CurrentRow()) : 0;
}

void TWBrowse::SyncColumnBar() {
    nColPos = std::max(1, std::min(nColPos, ColumnTotal()));
    nColAct = std::max(1, std::min(nColAct, ColumnTotal()));
    if (!lHScroll) return;
    if (oHScroll->nMax != ColumnTotal()) oHScroll->SetRange(1, ColumnTotal());
    if (oHScroll->GetPos() != CurrentColumn()) oHScroll->SetPos(CurrentColumn());
}

}  // namespace ze
