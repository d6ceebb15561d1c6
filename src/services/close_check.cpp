#include "services/close_check.h"

#include "controls/combo_box.h"
#include "controls/folder.h"
#include "controls/get.h"
#include "kit/button.h"
#include "kit/win_calls.h"
#include "runtime/text.h"
#include "services/messages.h"

namespace ze {
namespace {

constexpr int kConfirmButton = 201;
constexpr int kCancelButton = 202;
constexpr COLORREF kBadFieldColor = RGB(255, 0, 0);

bool checkIsRunning = false;

void BindButton(TDialog& dialog, int id, int result) {
    TButton::ReDefine(dialog, {.nId = id}).bAction = [&dialog, result] {
        dialog.Cargo = result;
        dialog.End(result);
    };
}

std::vector<TFolder*> FoldersOf(const TWindow& window) {
    std::vector<TFolder*> folders;
    for (const auto& control : window.aControls) {
        if (auto* folder = dynamic_cast<TFolder*>(control.get())) folders.push_back(folder);
    }
    return folders;
}

// What is wrong with the control's content; nothing when it may be confirmed.
std::optional<std::string_view> Complaint(TControl& control) {
    if (Contains("TMETER|TSAY", control.ClassName())) return std::nullopt;
    if (!control.lWhen()) return std::nullopt;
    if (const auto* field = dynamic_cast<TGet*>(&control)) {
        if (field->VarGet().IsDate() && field->BadDate()) return "Data non valida.";
        if (field->VarGet().IsNumber() && field->BadNumber()) return "Numero troppo grande.";
    }
    if (control.Cargo && !control.Cargo(control)) return "Campo non valido.";
    return std::nullopt;
}

void Complain(TWindow& window, TControl& control, std::string_view message) {
    control.SetFocus();
    {
        const AtExit unmark([&, color = control.nClrPane, brush = control.oBrush] {
            control.SetColor({}, color, brush);
            window.Refresh(false);
        });
        control.SetColor({}, kBadFieldColor);
        window.Refresh(false);
        POPMSG(message, MsgKind::kInformation);
    }
    control.SetFocus();
}

bool MayDiscard(TDialog& dialog) {
    const HWND focus = GetFocus();
    UPDATEMODIFY(dialog);
    if (!dialog.lModify || POPMSG("Annullo le modifiche?", MsgKind::kYesNoDefaultNo)) return true;
    win::SetFocus(focus);
    return false;
}

bool MayConfirm(TDialog& dialog) {
    // Should this fail, the next close is no confirmation unless the button says so again.
    dialog.Cargo.reset();

    // Has the field that is being edited store its text.
    if (TWindow* focused = WindowOf(GetFocus())) focused->LostFocus(nullptr);

    if (!__VALID2(dialog)) return false;
    for (TFolder* folder : FoldersOf(dialog)) {
        for (int position = 0; const auto& page : folder->aDialogs) {
            folder->SetOption(++position);
            if (!__VALID2(*page)) return false;
        }
    }
    return true;
}

}  // namespace

std::shared_ptr<TDialog> NewPlainDialog(const TDialog::Args& args) {
    auto dialog = TDialog::New(args);
    dialog->lModify = false;
    dialog->lHelpIcon = false;
    return dialog;
}

void BindConfirmButton(TDialog& oDlg) { BindButton(oDlg, kConfirmButton, IDOK); }
void BindCancelButton(TDialog& oDlg) { BindButton(oDlg, kCancelButton, IDCANCEL); }

bool WasConfirmed(const TDialog& oDlg) {
    return oDlg.nResult.value_or(0) != 0 && oDlg.nResult != IDCANCEL;
}

bool __VALID(TDialog& oDlg, bool lAsk) {
    if (checkIsRunning) return false;
    const ScopedValue running(checkIsRunning, true);
    if (oDlg.Cargo.value_or(IDCANCEL) == IDCANCEL) return !lAsk || MayDiscard(oDlg);
    return MayConfirm(oDlg);
}

bool __VALID2(TWindow& oWnd) {
    // A copy, since a check may add controls.
    for (const auto& control : std::vector(oWnd.aControls)) {
        if (dynamic_cast<TComboBox*>(control.get())) control->VarPut(control->GetText());
        if (const auto message = Complaint(*control)) {
            Complain(oWnd, *control, *message);
            return false;
        }
    }
    return true;
}

void UPDATEMODIFY(TDialog& oDlg) {
    for (const TFolder* folder : FoldersOf(oDlg)) {
        for (const auto& page : folder->aDialogs) oDlg.lModify |= page->lModify;
    }
}

void RESETMODIFY(TFolder& oFolder) {
    for (const auto& page : oFolder.aDialogs) page->lModify = false;
}

}  // namespace ze
