// What a grid makes of the focus, the keys, the mouse and its scroll bars.
#include "browse/grid.h"

#include <algorithm>

#include "browse/lines.h"

namespace ze {

// The focus does not make the grid follow the table: a click that activates the window brings the
// focus before it arrives, and must find the lines as the user saw them.
Reply TWBrowse::GotFocus(HWND hWndLost) {
    const Reply reply = TControl::GotFocus(hWndLost);
    DrawSelect();
    return reply;
}

Reply TWBrowse::LostFocus(HWND hWndNew) {
    const Reply reply = TControl::LostFocus(hWndNew);
    if (!cAlias.empty()) {
        Navigate(0, [this] {
            DrawSelect();
            return false;
        });
    }
    return reply;
}

Reply TWBrowse::KeyDown(int nKey, LPARAM nKeyFlags) {
    switch (nKey) {
        case VK_HOME: GoTop(); break;
        case VK_END: GoBottom(); break;
        case VK_UP: GoUp(); break;
        case VK_DOWN: GoDown(); break;
        case VK_PRIOR: PageUp(); break;
        case VK_NEXT: PageDown(); break;
        case VK_LEFT: GoLeft(); break;
        case VK_RIGHT: GoRight(); break;
        default:
            // Enter, and any key that a handler or the parent acts on, may use the current row.
            CatchUp();
            return TControl::KeyDown(nKey, nKeyFlags);
    }
    return 0;
}

Reply TWBrowse::KeyChar(int nKey, LPARAM nKeyFlags) {
    CatchUp();
    return TControl::KeyChar(nKey, nKeyFlags);
}

// Only a title or the cell of a row that is shown can be hit.
std::optional<TWBrowse::Hit> TWBrowse::HitAt(int nRow, int nCol) const {
    const Hit hit{NWROW(hWnd, nRow, oFont->hFont()) + (HasHeader() ? 0 : 1), nAtCol(nCol)};
    const int lastLine =
        RowTotal() > 0 ? std::min(PageLines(), nRowPos + RowTotal() - CurrentRow()) : 0;
    if (nRow < 0 || hit.line > lastLine || hit.column == 0) return {};
    return hit;
}

Reply TWBrowse::LButtonDown(int nRow, int nCol, int nKeyFlags) {
    if (const auto hit = ClickAt(nRow, nCol, true); hit && hit->line > 0 && bLClicked) {
        bLClicked(*this, nRow, nCol, nKeyFlags, hit->line, hit->column);
    }
    SetFocus();
    return kUnhandled;
}

Reply TWBrowse::RButtonDown(int nRow, int nCol, int nKeyFlags) {
    if (const auto hit = ClickAt(nRow, nCol, false); hit && hit->line > 0 && bRClicked) {
        bRClicked(*this, nRow, nCol, nKeyFlags, hit->line, hit->column);
    }
    return kUnhandled;
}

// Selects what the mouse points at, after a title's action for the left button. Answers what it
// hit. The right button takes the focus first, once what the mouse points at has been read.
std::optional<TWBrowse::Hit> TWBrowse::ClickAt(int nRow, int nCol, bool lLeft) {
    const auto hit = HitAt(nRow, nCol);
    const int shown = hit ? ShownAt(hit->line) : 0;
    if (!lLeft) SetFocus();
    const auto pointed = PointAt(hit, shown, [&](int column) {
        if (lLeft && column <= std::ssize(aActions) && aActions[column - 1]) {
            aActions[column - 1](*this, nRow, nCol);
        }
    });
    if (lLeft) pressed_ = pointed && pointed->line > 0 ? shown : 0;
    return pointed;
}

std::optional<TWBrowse::Hit> TWBrowse::PointAt(std::optional<Hit> hit, int shown,
                                               const std::function<void(int column)>& onTitle) {
    Navigate(0, [&] {
        if (!hit) return false;
        if (hit->line == 0) {
            if (onTitle) onTitle(hit->column);
        } else {
            // Where the table had changed, following it has drawn the lines anew.
            const auto line = std::ranges::find(shown_, shown);
            if (shown == 0 || line == shown_.end()) {
                hit.reset();
                return false;
            }
            hit->line = static_cast<int>(line - shown_.begin()) + 1;
        }
        return SelectCell(*hit);
    });
    return hit;
}

int TWBrowse::ShownAt(int line) const {
    return line >= 1 && line <= std::ssize(shown_) ? shown_[line - 1] : 0;
}

bool TWBrowse::SelectCell(const Hit& hit) {
    const bool moved = hit.line > 0 && hit.line != nRowPos && SelectLine(hit.line);
    if (lCellStyle && hit.column != nColAct) SelectColumn(hit.column);
    return moved;
}

// Both presses of a double click point at the row that the first one selected, which is the row
// that the user saw there; where another station has changed the table between them, that row
// may have moved to another line, or gone.
Reply TWBrowse::LDblClick(int nRow, int nCol, int nKeyFlags) {
    const auto hit = HitAt(nRow, nCol);
    const int shown = std::exchange(pressed_, 0);
    const auto pointed = PointAt(hit && hit->line > 0 ? hit : std::nullopt, shown, {});
    if (pointed && bLDblClick) bLDblClick(nRow, nCol, nKeyFlags, *this);
    return kUnhandled;
}

Reply TWBrowse::MouseWheel(int nKeys, int nDelta) {
    const int direction = nDelta > 0 ? -1 : 1;
    const bool byPages = nKeys & MK_MBUTTON;
    byPages ? TurnPage(direction) : StepRow(direction);
    return kUnhandled;
}

Reply TWBrowse::VScroll(WPARAM nWParam, LPARAM /*nLParam*/) {
    switch (LOWORD(nWParam)) {
        case SB_LINEUP: GoUp(); break;
        case SB_LINEDOWN: GoDown(); break;
        case SB_PAGEUP: PageUp(); break;
        case SB_PAGEDOWN: PageDown(); break;
        case SB_THUMBTRACK: TrackThumb(GETSCROLLINFOPOS(hWnd, SB_VERT)); break;
    }
    return kUnhandled;
}

Reply TWBrowse::HScroll(WPARAM nWParam, LPARAM /*nLParam*/) {
    switch (LOWORD(nWParam)) {
        case SB_LINELEFT:
        case SB_PAGELEFT: GoLeft(); break;
        case SB_LINERIGHT:
        case SB_PAGERIGHT: GoRight(); break;
        case SB_THUMBTRACK:
            Navigate(0, [this, nWParam] {
                TrackColumn(HIWORD(nWParam));
                return false;
            });
            break;
    }
    return kUnhandled;
}

}  // namespace ze
