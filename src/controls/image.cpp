#include "controls/image.h"

#include "kit/paint_scopes.h"

namespace ze {

TImage& TImage::ReDefine(Parent oWnd, const Args& args) {
    const auto image = Make<TImage>(oWnd, args);
    image->bLClicked = args.bLClicked;
    image->bRClicked = args.bRClicked;
    image->lAdjust = args.lAdjust;
    image->cImgFile = args.cImgFile;
    image->LoadImage(args.cImgFile);
    image->Register(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
    return Declare(image);
}

void TImage::LoadImage(const std::string& cFile) {
    if (!cFile.empty()) hImg = LOADIMG(cFile);
}

void TImage::Paint() {
    const OffScreenScope offScreen(*this);
    PaintParentBack();
    const RECT area = lAdjust ? GetCliRect() : RECT{};
    PAINTIMG(hDC, hImg.get(), 0, 0, Width(area), Height(area));
}

bool TImage::End() {
    hImg.reset();
    return TControl::End();
}

}  // namespace ze
