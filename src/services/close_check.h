// The close check of dialogs with a confirm and a cancel button.
//
// The confirm button stores 1 in the dialog's Cargo before it ends the dialog, the cancel button 2.
// Any other way of closing leaves Cargo unset, and counts as cancelling.
#pragma once

#include "controls/dialog.h"

namespace ze {

class TFolder;

// A dialog as the library makes them: not modified yet, and without a help button.
std::shared_ptr<TDialog> NewPlainDialog(const TDialog::Args& args);

// Give the items 201 and 202 of a dialog resource their actions.
void BindConfirmButton(TDialog& oDlg);
void BindCancelButton(TDialog& oDlg);

// Whether a modal dialog has ended otherwise than by cancelling.
bool WasConfirmed(const TDialog& oDlg);

// Whether the dialog may close; meant for its bValid. Confirming checks every field, on folder
// pages too. Cancelling is allowed, with lAsk only once the user has agreed to lose any changes.
// While one check waits for the user, every other answers false.
bool __VALID(TDialog& oDlg, bool lAsk);

// __VALID of this dialog, in the form that Activate takes.
inline WindowCheck CloseCheck(TDialog& oDlg, bool lAsk) {
    return [&oDlg, lAsk](TWindow&) { return __VALID(oDlg, lAsk); };
}

// Checks the fields of one dialog or folder page: dates, numbers, and each field's own check in its
// Cargo. The first bad field gets the focus, and is red while the message about it is up.
bool __VALID2(TWindow& oWnd);

// Marks the dialog as modified when a page of one of its folders is.
void UPDATEMODIFY(TDialog& oDlg);
void RESETMODIFY(TFolder& oFolder);

}  // namespace ze
