#include "kit/button_bar.h"

#include <algorithm>

#include "kit/paint_scopes.h"

namespace ze {
namespace {

constexpr int kMargin = 2;
constexpr int kGroupGap = 6;
constexpr int kSeparatorInset = 5;
constexpr COLORREF kEdgeColor = RGB(141, 168, 208);

GradientBands BlueOrAmber(bool lHot) {
    if (lHot) {
        return {{0.4, RGB(255, 253, 224), RGB(255, 234, 160)},
                {0.6, RGB(255, 216, 104), RGB(255, 232, 164)}};
    }
    return {{0.4, RGB(228, 238, 251), RGB(212, 226, 245)},
            {0.6, RGB(198, 216, 240), RGB(220, 233, 250)}};
}

bool StartsGroup(const TControl& control) {
    const auto* button = dynamic_cast<const TBarButton*>(&control);
    return button && button->lGroup;
}

}  // namespace

TBar& TBar::New(Parent oWnd, const Args& args) {
    auto bar = Make<TBar>(oWnd, args);
    bar->nBtnWidth = args.nBtnWidth;
    bar->nBtnHeight = args.nBtnHeight;
    bar->bClrGrad = BlueOrAmber;
    bar->nStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
    bar->Adjust();
    bar->Register();
    bar->oWnd->oBar = &Attach(bar);
    return *bar;
}

int TBar::SlotIndex(std::optional<int> nPos) const {
    const int count = static_cast<int>(aControls.size());
    return nPos ? std::clamp(*nPos - 1, 0, count) : count;
}

int TBar::GetBtnLeft(bool lGroup, std::optional<int> nPos) const {
    const int index = SlotIndex(nPos);
    const int free = index == 0 ? kMargin : aControls[index - 1]->nRight + 1;
    return free + (lGroup ? kGroupGap : 0);
}

void TBar::Add(std::shared_ptr<TBarButton> oBtn, std::optional<int> nPos) {
    const int index = SlotIndex(nPos);
    aControls.insert(aControls.begin() + index, std::move(oBtn));
    for (int later = index + 1; later < std::ssize(aControls); ++later) {
        TControl& button = *aControls[later];
        button.Move(button.nTop, GetBtnLeft(StartsGroup(button), later + 1));
    }
    Refresh(false);
}

// Under the buttons, which are a pixel higher than their slots, runs the border line.
void TBar::Adjust() { Move(0, 0, oWnd->GetCliRect().right, nBtnHeight + 2); }

void TBar::Paint() {
    const OffScreenScope offScreen(*this);
    const int width = nWidth();
    const int border = nHeight() - 1;
    if (bClrGrad) {
        GRADIENTFILL(hDC, 0, 0, border, width, bClrGrad(false));
    } else {
        PaintParentBack();
    }
    FillSolid(hDC, {0, border, width, border + 1}, kEdgeColor);

    for (const auto& button : aControls) {
        if (!StartsGroup(*button)) continue;
        const int x = button->nLeft - kGroupGap / 2;
        FillSolid(hDC, {x - 1, kSeparatorInset, x, border - kSeparatorInset}, kEdgeColor);
        FillSolid(hDC, {x, kSeparatorInset, x + 1, border - kSeparatorInset}, kWhite);
    }
    TControl::Paint();
}

}  // namespace ze
