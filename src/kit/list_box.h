// TListBox: a list of texts, of which the variable holds the selected one. Positions count from 1.
#pragma once

#include "kit/control.h"

namespace ze {

class TListBox : public TControl {
public:
    struct Args {
        int nRow = 0;  // in pixels
        int nCol = 0;
        SetGet bSetGet;  // optional
        std::vector<std::string> aItems;
        int nWidth = 100;
        int nHeight = 50;
    };

    static TListBox& New(Parent oWnd, const Args& args);

    std::string ClassName() const override { return "TLISTBOX"; }

    // The selected item, or 0.
    int GetPos() const { return static_cast<int>(SendMsg(LB_GETCURSEL)) + 1; }

    // As if the user had chosen it.
    void Select(int nItem);
    void Change() override;

    std::vector<std::string> aItems;  // the window is filled from these when it is made

protected:
    std::string WindowClass() const override { return "LISTBOX"; }
    void Default() override;
};

}  // namespace ze
