// TRadMenu: a group of radio buttons bound to a number. The first button stands for 1.
#pragma once

#include "kit/button.h"

namespace ze {

// The group is no window. Its buttons are controls of the dialog, and keep it alive.
class TRadMenu {
public:
    struct Args {
        std::vector<int> aIds;  // at least one
        SetGet bSetGet;
        std::function<void()> bChange;  // the user has chosen another button
    };

    static TRadMenu& ReDefine(Parent oWnd, const Args& args);

    // Checks the button that the variable names.
    void Refresh() const;

    std::vector<TButton*> aItems;
    SetGet bSetGet;
    std::function<void()> bChange;

private:
    class TRadio;
    void Choose(int nOption) const;
};

}  // namespace ze
