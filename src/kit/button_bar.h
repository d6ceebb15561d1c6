// TBar: the bar of tool buttons along the top of a window.
#pragma once

#include "kit/control.h"

namespace ze {

// What a bar needs to know of a button.
class TBarButton : public TControl {
public:
    bool lGroup = false;  // has a gap and a separator before it
};

// `bPainted` may draw on the part that the buttons leave free.
class TBar : public TControl {
public:
    struct Args {
        int nBtnWidth = 28;  // a button's window is one pixel larger each way
        int nBtnHeight = 28;
    };

    // The parent's window must exist. The bar becomes its `oBar`.
    static TBar& New(Parent oWnd, const Args& args);

    // Where a new button will stand. Slots count from 1; without one it comes last.
    int GetBtnTop() const { return 0; }
    int GetBtnLeft(bool lGroup, std::optional<int> nPos = {}) const;

    // Takes a button whose window exists, and moves those after its slot to the right.
    void Add(std::shared_ptr<TBarButton> oBtn, std::optional<int> nPos = {});

    std::string ClassName() const override { return "TBAR"; }
    void Adjust() override;
    Reply EraseBkGnd(HDC /*hDC*/) override { return true; }
    void Paint() override;

    int nBtnWidth = 0;
    int nBtnHeight = 0;

    // The background of the bar and its buttons; `lHot` asks for that of a button under the mouse.
    std::function<GradientBands(bool lHot)> bClrGrad;

private:
    int SlotIndex(std::optional<int> nPos) const;
};

}  // namespace ze
