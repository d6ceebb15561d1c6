// A field's keyboard: carries out the rules of typing_rules.h on the system's edit window.
#include <algorithm>

#include "controls/get.h"
#include "controls/typing_rules.h"
#include "win32/keys.h"

namespace ze {

bool TGet::IsTemplate(char cChar) { return IsFixedInMask(cChar); }

bool TGet::HasTemplates() const { return std::ranges::any_of(GetMask(), IsTemplate); }

bool TGet::Overwrites() const {
    return (GetType() == Value::Type::kText || GetType() == Value::Type::kDate) && HasTemplates();
}

bool TGet::TakesClipboard() const {
    return !lReadOnly && GetType() == Value::Type::kText && !HasTemplates();
}

void TGet::SkipTemplates(bool lBack) const { SetPos(SkipFixed(GetMask(), GetPos(), lBack)); }

void TGet::BlankSel() {
    const auto [start, end] = GetSel();
    if (start == end) return;
    SetText(TRANSFORM(GetText().replace(start, end - start, end - start, ' '), GetMask()));
    SetPos(start);
}

Reply TGet::KeyDown(int nKey, LPARAM nKeyFlags) {
    if (bKeyDown) bKeyDown(nKey, nKeyFlags);
    if (nKey == VK_DELETE) {
        DeleteKey(nKeyFlags);
        return 0;
    }
    if (nKey == VK_RETURN) {
        oWnd->GoNextCtrl(hWnd);
        return TControl::KeyChar(nKey, nKeyFlags);
    }
    if (Navigate(nKey, nKeyFlags) || RunBoundKey(nKey)) return 0;
    if (nKey != VK_INSERT || !IsKeyDown(VK_SHIFT)) return kUnhandled;
    return SendMsg(WM_PASTE);  // not every edit window sends itself the message, which is filtered
}

void TGet::DeleteKey(LPARAM nKeyFlags) {
    if (lReadOnly && !lDelete) return;
    if (lReadOnly) {
        ClearValue();
    } else if (Overwrites()) {
        BlankSel();
    } else {
        CallOldProc(WM_KEYDOWN, VK_DELETE, nKeyFlags);
    }
    Changed(VK_DELETE, nKeyFlags);
}

void TGet::ClearValue() {
    cCode = "";
    SetSel(0, -1);
    BlankSel();
    shown_.reset();
    VarPut(GetType() == Value::Type::kText ? std::string(GetLen(), ' ') : TypedValue());
}

Reply TGet::KeyChar(int nKey, LPARAM nKeyFlags) {
    if (bKeyChar) bKeyChar(nKey, nKeyFlags);
    if (HandleShortcut(nKey, nKeyFlags)) return 0;
    if (lReadOnly) {
        if (lDelete && nKey == VK_BACK) KeyDown(VK_DELETE, nKeyFlags);
    } else if (nKey == VK_BACK) {
        Backspace(nKeyFlags);
    } else if (nKey != VK_TAB && nKey != VK_RETURN && nKey != VK_ESCAPE) {
        TypeCharacter(static_cast<char>(nKey), nKeyFlags);
    }
    return 0;
}

void TGet::Backspace(LPARAM nKeyFlags) {
    const bool hadSelection = GetSel().start != GetSel().end;
    if (!Overwrites()) {
        const bool masked = GetType() != Value::Type::kNumber && !GetMask().empty();
        if (hadSelection || !masked || GetPos() > 0) Edit(WM_CHAR, VK_BACK, nKeyFlags);
        return;
    }
    BlankSel();
    SkipTemplates(true);
    const int caret = GetPos();
    if (caret > 0) {
        SetSel(caret - 1, caret);
        CallOldProc(WM_CHAR, ' ', nKeyFlags);
        SetPos(caret - 1);
    }
    if (hadSelection || caret > 0) Changed(VK_BACK, nKeyFlags);
}

void TGet::TypeCharacter(char key, LPARAM nKeyFlags) {
    const std::string text = GetText();
    const auto [start, end] = GetSel();
    const auto typed = TypedCharacter(key, GetType(), SplitPicture(cPicture),
                                      {text.substr(0, start), text.substr(end)});
    if (!typed) return;

    const bool overwrites = Overwrites();
    if (overwrites) {
        BlankSel();
        SkipTemplates(false);
    }
    if (overwrites || GetType() == Value::Type::kFlag) SetSel(GetPos(), GetPos() + 1);
    const int code = static_cast<unsigned char>(*typed);
    CallOldProc(WM_CHAR, code, nKeyFlags);
    if (overwrites) SkipTemplates(false);
    Changed(code, nKeyFlags);
}

}  // namespace ze
