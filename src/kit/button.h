// TButton: a push button.
#pragma once

#include "kit/control.h"

namespace ze {

class TButton : public TControl {
public:
    struct Args {
        int nId = 0;   // for ReDefine
        int nRow = 0;  // for New, in pixels
        int nCol = 0;
        int nWidth = 40;
        int nHeight = 12;
        std::optional<std::string> cCaption;  // for New
        std::function<void()> bAction;
        std::function<bool()> bWhen;
        bool lCancel = false;
    };

    static TButton& New(Parent oWnd, const Args& args);
    static TButton& ReDefine(Parent oWnd, const Args& args);

    std::string ClassName() const override { return "TBUTTON"; }
    void Click() override;
    Reply GetDlgCode(int nKey) override;
    Reply KeyChar(int nKey, LPARAM nKeyFlags) override;

    std::function<void()> bAction;

protected:
    std::string WindowClass() const override { return "BUTTON"; }

private:
    static std::shared_ptr<TButton> Build(Parent oWnd, const Args& args);
    bool IsPushButton() const { return (nStyle & BS_TYPEMASK) <= BS_DEFPUSHBUTTON; }
};

}  // namespace ze
