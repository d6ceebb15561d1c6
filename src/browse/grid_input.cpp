// What a grid makes of the focus, the keys, the mouse and its scroll bars.
#include "browse/grid.h"

#include "browse/lines.h"

namespace ze {

Reply TWBrowse::GotFocus(HWND hWndLost) {
    const Reply reply = TControl::GotFocus(hWndLost);
    Navigate(0, [this] {
        DrawSelect();
        return false;
    });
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
    SetFocus();
    if (const auto hit = ClickAt(nRow, nCol, false); hit && hit->line > 0 && bRClicked) {
        bRClicked(*this, nRow, nCol, nKeyFlags, hit->line, hit->column);
    }
    return kUnhandled;
}

// Selects what the mouse points at on the lines as they are now, after a title's action for the
// left button. Answers what it hit.
std::optional<TWBrowse::Hit> TWBrowse::ClickAt(int nRow, int nCol, bool lLeft) {
    std::optional<Hit> hit;
    Navigate(0, [&] {
        hit = HitAt(nRow, nCol);
        if (!hit) return false;
        const auto [line, column] = *hit;
        if (lLeft && line == 0 && column <= std::ssize(aActions) && aActions[column - 1]) {
            aActions[column - 1](*this, nRow, nCol);
        }
        return SelectCell(*hit);
    });
    return hit;
}

bool TWBrowse::SelectCell(const Hit& hit) {
    const bool moved = hit.line > 0 && hit.line != nRowPos && SelectLine(hit.line);
    if (lCellStyle && hit.column != nColAct) SelectColumn(hit.column);
    return moved;
}

// The first press of the double click selected the row, but the table may have changed since.
Reply TWBrowse::LDblClick(int nRow, int nCol, int nKeyFlags) {
    CatchUp();
    const auto hit = HitAt(nRow, nCol);
    if (hit && hit->line > 0 && bLDblClick) bLDblClick(nRow, nCol, nKeyFlags, *this);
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
