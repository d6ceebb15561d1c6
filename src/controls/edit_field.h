// TEditField: what TGet and TMultiGet share. Both filter the input of the system's edit window,
// and report the changes that they let through.
#pragma once

#include "kit/control.h"

namespace ze {

class TEditField : public TControl {
public:
    // After each accepted change; `nKey` is unset for a cut, a paste or a clear.
    using ChangeAction =
        std::function<void(std::optional<int> nKey, LPARAM nKeyFlags, TEditField& self)>;

    // Positions count from 0, and `end` is one past the last selected character.
    struct Selection {
        int start = 0;
        int end = 0;
    };

    Selection GetSel() const;
    int GetPos() const { return GetSel().start; }
    void SetSel(int nStart, int nEnd) const { SendMsg(EM_SETSEL, nStart, nEnd); }  // -1: the end
    void SetPos(int nPos) const { SetSel(nPos, nPos); }

    Reply HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
    Reply LostFocus(HWND hWndNew) override;
    Reply MouseMove(int nRow, int nCol, int nKeyFlags) override;

    bool lReadOnly = false;  // the user may still select, copy and scroll
    bool lDelete = false;    // Delete works although the field is read-only
    ChangeAction bChange;

protected:
    std::string WindowClass() const override { return "EDIT"; }

    // Whether the text may be cut, pasted and cleared.
    virtual bool TakesClipboard() const { return !lReadOnly; }

    // Lets the system's edit window make the change, and then reports it.
    void Edit(UINT nMsg, std::optional<int> nKey = {}, LPARAM nKeyFlags = 0);
    void Changed(std::optional<int> nKey, LPARAM nKeyFlags);

    // True for a control character made with Ctrl. Copy, paste, cut and undo have then been
    // carried out, and the others mean nothing.
    bool HandleShortcut(int nKey, LPARAM nKeyFlags);
};

}  // namespace ze
