#include "services/close_check.h"

#include "controls/dialog.h"
#include "runtime/text.h"
#include "services/messages.h"

namespace ze {
namespace {

constexpr COLORREF kBadFieldColor = RGB(255, 0, 0);

bool checkIsRunning = false;

// What is wrong with the control's content; nothing when it may be confirmed.
std::optional<std::string_view> Complaint(TControl& control) {
    if (Contains("TMETER|TSAY", control.ClassName())) return std::nullopt;
    if (!control.lWhen()) return std::nullopt;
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
    SetFocus(focus);
    return false;
}

bool MayConfirm(TDialog& dialog) {
    // Should this fail, the next close is no confirmation unless the button says so again.
    dialog.Cargo.reset();

    // Has the field that is being edited store its text.
    if (TWindow* focused = WindowOf(GetFocus())) focused->LostFocus(nullptr);

    return __VALID2(dialog);
}

}  // namespace

bool __VALID(TDialog& oDlg, bool lAsk) {
    if (checkIsRunning) return false;
    const ScopedValue running(checkIsRunning, true);
    if (oDlg.Cargo.value_or(IDCANCEL) == IDCANCEL) return !lAsk || MayDiscard(oDlg);
    return MayConfirm(oDlg);
}

bool __VALID2(TWindow& oWnd) {
    // A copy, since a check may add controls.
    for (const auto& control : std::vector(oWnd.aControls)) {
        if (const auto message = Complaint(*control)) {
            Complain(oWnd, *control, *message);
            return false;
        }
    }
    return true;
}

void UPDATEMODIFY(TDialog&) {}

}  // namespace ze
