// The cell editor: a frameless pop-up that lies over the active cell.
#include "browse/grid.h"

#include "browse/lines.h"
#include "controls/bitmap_button.h"
#include "controls/dialog.h"
#include "controls/get.h"
#include "services/close_check.h"

namespace ze {
namespace {

// Edits the text of the active cell in place. EditColumn copies the text, opens a pop-up with a
// field and two buttons over the cell, and answers the new text, or nothing if the edit was not
// confirmed. ActiveText decides whether there is text to edit, and AdjustEdit lays the pop-up over
// the cell as the dialog starts. Nothing is written to the table here, so storing the answer is
// left to the caller.
constexpr int kButtonSize = 16;

// `nResult` is IDOK or IDCANCEL, which are also what the close check expects in Cargo.
TBtnBmp& AddButton(TDialog& oDlg, const char* cResName, const char* cToolTip, int nResult) {
    // Cargo is set before End, because the close check expects the result there. nResult is
    // captured by value, as the lambda outlives this call.
    const auto end = [&oDlg, nResult](TBtnBmp&) {
        oDlg.Cargo = nResult;
        oDlg.End(nResult);
    };
    auto& button = TBtnBmp::New(oDlg, {.nWidth = 0,
                                       .nHeight = 0,
                                       .cResName = cResName,
                                       .bAction = end,
                                       .cToolTip = cToolTip,
                                       .lBorder = false});
    button.nClrPane = GetSysColor(COLOR_WINDOW);
    button.nStyle &= ~WS_TABSTOP;
    return button;
}

}  // namespace

std::optional<std::string> TWBrowse::EditColumn(const std::optional<std::string>& cPicture) {
    CatchUp();
    std::optional<std::string> text = ActiveText();
    if (!text) return {};
    const std::optional<int> record = TableRecord();
    // The pop-up is placed by the cell's rectangle, so the active column must be in view first.
    if (Layout().PositionShowing(nColAct) != nColPos) {
        RevealActiveColumn();
        Tell(bColChange);
    }

    const auto popup = NewPlainDialog({.nStyle = WS_POPUP});
    // The field is bound to the local copy, so typing alters `text` itself and a cancelled edit is
    // simply not answered.
    auto& field = TGet::New(popup, {.bSetGet = Bind(*text),
                                    .cPicture = cPicture,
                                    .oFont = oFont,
                                    .bChange = [&](auto&&...) { popup->lModify = true; },
                                    .lNoBorder = true});
    auto& confirm = AddButton(*popup, "OK", "Conferma", IDOK);
    auto& cancel = AddButton(*popup, "CANCEL", "Annulla", IDCANCEL);
    field.cVarName = "xVar";
    field.Cargo = [&](TControl&) { return !IsBlank(*text); };
    field.bKeyDown = [&](int nKey, LPARAM) {
        if (nKey == VK_RETURN) confirm.Click();
        return kUnhandled;
    };

    const auto place = [&](TWindow&) {
        AdjustEdit(*popup, field, confirm, cancel);
        return true;
    };
    popup->Activate({.bValid = CloseCheck(*popup, true), .bInit = place, .lResize16 = true});
    // Losing the focus, and any paint meanwhile, has made the grid follow the table, which may have
    // gone on from a record that another station deleted or moved.
    if (record) ReturnToRecord(*record);
    return WasConfirmed(*popup) ? text : std::nullopt;
}

std::optional<std::string> TWBrowse::ActiveText() {
    if (!bLine || RowTotal() <= 0) return {};
    const Cells cells = bLine(*this);
    if (nColAct < 1 || nColAct > std::ssize(cells)) return {};
    // A cell that holds something other than a string gives null here, and is not edited.
    const auto* text = std::get_if<std::string>(&cells[nColAct - 1]);
    return text ? std::optional(*text) : std::nullopt;
}

void TWBrowse::AdjustEdit(TDialog& oDlg, TControl& oGet, TControl& oBtnOk,
                          TControl& oBtnCancel) const {
    const int noHeader = HasHeader() ? 0 : 1;
    const RECT cell =
        ABRWPOSRECT(hWnd, nRowPos - noHeader, Layout().WidthsInView(), 1, nColAct, oFont->hFont());
    // With several columns, a cell 100 wide gives 99: the field takes 71, and the buttons start at
    // 69 and 84, each 16 wide.
    const int width = Width(cell) - (ColumnTotal() == 1 ? 4 : 1);
    const int height = Height(cell) - 1;

    oDlg.Move(cell.top + 3 - noHeader, cell.left + 2, width, height);
    oGet.Move(0, -1, width - 28, height);
    oBtnOk.Move(-1, width - 30, kButtonSize, kButtonSize);
    oBtnCancel.Move(-1, width - 15, kButtonSize, kButtonSize);
}

}  // namespace ze
