/*
 * Ties several dialog buttons to one number: each button knows its position, and a click goes
 * through Choose, which stores the number and refreshes the whole group. The buttons share
 * ownership of the group, while the group holds plain pointers to them, so no cycle keeps them
 * alive.
 */
#include "kit/radio_menu.h"

namespace ze {

class TRadMenu::TRadio : public TButton {
public:
    static TRadio& ReDefine(Parent oWnd, int nId, const std::shared_ptr<TRadMenu>& group) {
        auto radio = Make<TRadio>(oWnd, Args{.nId = nId});
        radio->bSetGet = group->bSetGet;
        radio->group_ = group;
        // The button joins aItems only after ReDefine returns, so the first one sees an empty list
        // and gets 1.
        radio->option_ = static_cast<int>(group->aItems.size()) + 1;
        radio->TakeParentColors();
        return Declare(radio);
    }

    std::string ClassName() const override { return "TRADIO"; }
    void Refresh(bool /*lErase*/) override { SendMsg(BM_SETCHECK, VarGet().AsInt() == option_); }
    void Click() override {
        group_->Choose(option_);
        oWnd->AEvalWhen();
    }

private:
    void Default() override { Refresh(false); }

    std::shared_ptr<TRadMenu> group_;
    int option_ = 0;
};

TRadMenu& TRadMenu::ReDefine(Parent oWnd, const Args& args) {
    const auto group = std::make_shared<TRadMenu>();
    group->bSetGet = args.bSetGet;
    group->bChange = args.bChange;
    for (const int id : args.aIds) group->aItems.push_back(&TRadio::ReDefine(oWnd, id, group));
    // The reference outlives `group` because the buttons hold it, hence the need for at least one
    // id.
    return *group;
}

void TRadMenu::Refresh() const {
    for (TButton* radio : aItems) radio->Refresh();
}

void TRadMenu::Choose(int nOption) const {
    // Compared before the variable is overwritten; choosing the same button again does not call
    // bChange.
    const bool changed = bSetGet.get().AsInt() != nOption;
    bSetGet.set(nOption);
    Refresh();
    if (changed && bChange) bChange();
}

}  // namespace ze
