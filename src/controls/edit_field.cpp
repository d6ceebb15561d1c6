#include "controls/edit_field.h"

#include "win32/keys.h"

namespace ze {
namespace {

// The character that Ctrl and a letter make.
constexpr int Ctrl(char letter) { return letter - 'A' + 1; }

}  // namespace

TEditField::Selection TEditField::GetSel() const {
    DWORD start = 0;
    DWORD end = 0;
    SendMsg(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

void TEditField::Edit(UINT nMsg, std::optional<int> nKey, LPARAM nKeyFlags) {
    CallOldProc(nMsg, nKey.value_or(0), nKeyFlags);
    Changed(nKey, nKeyFlags);
}

void TEditField::Changed(std::optional<int> nKey, LPARAM nKeyFlags) {
    if (bChange) bChange(nKey, nKeyFlags, *this);
}

bool TEditField::HandleShortcut(int nKey, LPARAM nKeyFlags) {
    if (nKey >= ' ' || !IsKeyDown(VK_CONTROL)) return false;
    if (nKey == Ctrl('C')) CallOldProc(WM_CHAR, nKey, nKeyFlags);
    if (nKey == Ctrl('V') || nKey == Ctrl('X') || nKey == Ctrl('Z')) Edit(WM_CHAR, nKey, nKeyFlags);
    return true;
}

Reply TEditField::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
    if (nMsg != WM_CUT && nMsg != WM_PASTE && nMsg != WM_CLEAR) {
        return TControl::HandleEvent(nMsg, nWParam, nLParam);
    }
    if (TakesClipboard()) Edit(nMsg);
    return 0;
}

Reply TEditField::LostFocus(HWND hWndNew) {
    Assign();
    return TControl::LostFocus(hWndNew);
}

Reply TEditField::MouseMove(int nRow, int nCol, int nKeyFlags) {
    CheckToolTip();
    return bMMoved ? bMMoved(nRow, nCol, nKeyFlags) : kUnhandled;
}

}  // namespace ze
