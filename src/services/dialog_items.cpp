#include "services/dialog_items.h"

#include <algorithm>

#include "controls/combo_box.h"
#include "controls/folder.h"
#include "controls/get.h"
#include "kit/list_box.h"
#include "runtime/text.h"

namespace ze {
namespace {

bool refreshIsRunning = false;

TControl* Find(const TWindow& window, const std::function<bool(const TControl&)>& matches) {
    for (const auto& control : window.aControls) {
        if (const auto* folder = dynamic_cast<TFolder*>(control.get())) {
            for (const auto& page : folder->aDialogs) {
                if (TControl* found = Find(*page, matches)) return found;
            }
        } else if (matches(*control)) {
            return control.get();
        }
    }
    return nullptr;
}

bool Shows(const TControl& control, std::string_view text) {
    return RTRIM(control.GetText()) == RTRIM(text);
}

// A date that is still being typed, or was typed wrongly, is left for the user to mend.
bool IsCurrent(const TGet& field) {
    const Value value = field.VarGet();
    switch (value.type()) {
        case Value::Type::kText: return Shows(field, value.AsText());
        case Value::Type::kNumber: return Shows(field, TRANSFORM(value, field.cPicture));
        case Value::Type::kDate:
            return field.BadDate() || (!EMPTY(value) && Shows(field, DTOC(value.AsDate())));
        default: return false;
    }
}

void RefreshIfChanged(TControl& control) {
    if (const auto* field = dynamic_cast<TGet*>(&control)) {
        if (!IsCurrent(*field)) control.Refresh();
    } else if (dynamic_cast<TEditField*>(&control) || dynamic_cast<TComboBox*>(&control)) {
        if (!Shows(control, ToText(control.VarGet()))) control.Refresh();
    } else if (!dynamic_cast<TListBox*>(&control)) {
        control.Refresh(false);
    }
}

void ReplaceSelectedItem(TComboBox& box, const std::string& item) {
    const int position = box.nAt();
    box.Modify(item, position);
    box.Select(position);
    box.VarPut(item);

    // A typed text has no place in the list.
    if (position == 0) box.SetText(item);
}

}  // namespace

TControl* CTL(TWindow& oWnd, int nPosition) {
    const bool exists = nPosition >= 1 && nPosition <= std::ssize(oWnd.aControls);
    return exists ? oWnd.aControls[nPosition - 1].get() : nullptr;
}

TControl* CTL(TWindow& oWnd, std::string_view cVarName) {
    return Find(oWnd, [&](const TControl& item) { return item.cVarName.starts_with(cVarName); });
}

TControl* ITEM(TWindow& oWnd, int nId) {
    return Find(oWnd, [&](const TControl& item) { return item.nId == nId; });
}

void REFRESHALL(TWindow& oDlg) {
    if (refreshIsRunning) return;
    const ScopedValue running(refreshIsRunning, true);
    for (int position = 1; TControl* control = CTL(oDlg, position); ++position) {
        if (control->bSetGet) RefreshIfChanged(*control);
    }
}

void CTLDISABLE(TControl& oCtl) {
    if (auto* box = dynamic_cast<TComboBox*>(&oCtl)) {
        // A second call must not park the empty text over the item.
        if (box->lActive || !EMPTY(box->VarGet())) box->cTmpItem = box->VarGet().AsText();
        ReplaceSelectedItem(*box, "");
    }
    oCtl.Disable();
}

void CTLENABLE(TControl& oCtl) {
    // Nor may a second call put the parked item over one that the user has chosen since.
    auto* box = dynamic_cast<TComboBox*>(&oCtl);
    if (box && box->cTmpItem && IsBlank(box->GetText())) ReplaceSelectedItem(*box, *box->cTmpItem);
    oCtl.Enable();
}

void LBXSET(TListBox& oListBox, std::string_view cItem) {
    const auto& items = oListBox.aItems;
    const auto found =
        std::ranges::find_if(items, [&](auto& item) { return item.starts_with(cItem); });
    if (found != items.end()) oListBox.Select(static_cast<int>(found - items.begin()) + 1);
}

void FLDHIDEITEM(TFolder& oFolder, const TWindow& oPage) {
    auto& pages = oFolder.aDialogs;
    const auto found = std::ranges::find(pages, &oPage, &std::shared_ptr<TDialog>::get);
    const auto index = found - pages.begin();
    if (index >= std::ssize(oFolder.aPrompts)) return;

    std::rotate(found, found + 1, pages.end());
    oFolder.aPrompts.erase(oFolder.aPrompts.begin() + index);
    if (index + 1 < oFolder.nOption) --oFolder.nOption;  // the page in front has moved up
    if (oFolder.hWnd) oFolder.Refresh();
}

}  // namespace ze
