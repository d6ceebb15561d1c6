// TFolder: tabs, with a page behind each. The pages are dialogs that share the keyboard of the
// dialog around them.
//
//     auto& folder = TFolder::New(dialog, {.aPrompts = {"Dati", "Note"}});
//     TGet::New(folder.aDialogs[0], {.bSetGet = Bind(name)});
#pragma once

#include "controls/dialog.h"

namespace ze {

class TFolder : public TControl {
public:
    struct Args {
        int nRow = 0;  // in pixels
        int nCol = 0;
        std::vector<std::string> aPrompts;
        int nWidth = 140;
        int nHeight = 60;
    };

    static TFolder& New(Parent oWnd, const Args& args);

    std::string ClassName() const override { return "TFOLDER"; }

    // Brings a page to the front, counting from 1. One that does not exist changes nothing.
    void SetOption(int nPage);

    // Shows what has been changed in `aPrompts` and `aDialogs`.
    void Refresh(bool lErase = true) override;

    void Change() override;
    void BringForward(const TWindow& oPage) override;
    Reply ReSize(int nSizeType, int nWidth, int nHeight) override;

    std::vector<std::string> aPrompts;
    std::vector<std::shared_ptr<TDialog>> aDialogs;  // those beyond the prompts have no tab
    int nOption = 1;                                 // the page in front

protected:
    std::string WindowClass() const override;
    void Default() override;

private:
    void FitPages() const;
};

}  // namespace ze
