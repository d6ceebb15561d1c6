/*
 * Sets up two picture controls: a bitmap that paints itself, and a static control that is handed
 * an icon. The icon travels by message, which needs a window, so Default sends it and not New.
 */
#include "kit/picture_controls.h"

#include "kit/bitmap.h"
#include "kit/paint_scopes.h"

namespace ze {

TBitmap& TBitmap::ReDefine(Parent oWnd, const Args& args) {
    auto picture = Make<TBitmap>(oWnd, args);
    picture->lTransparent = args.lTransparent;
    picture->hBitmap = LOADBITMAP(args.cResName);
    picture->Register();
    return Declare(picture);
}

void TBitmap::Paint() {
    const OffScreenScope offScreen(*this);
    // Comes first, because the bitmap may be smaller than the control or partly transparent, and
    // EraseBkGnd paints nothing.
    PaintParentBack();
    if (lTransparent) {
        TRANSBMP(hDC, 0, 0, hBitmap.get());
    } else {
        PALBMPDRAW(hDC, 0, 0, hBitmap.get());
    }
}

TIconControl& TIconControl::New(Parent oWnd, const Args& args) {
    auto icon = Make<TIconControl>(oWnd, args);
    icon->nStyle = WS_CHILD | WS_VISIBLE | SS_ICON;
    icon->lTransparent = true;
    icon->hIcon = args.hIcon;
    return Attach(icon);
}

void TIconControl::Default() { SendMsg(STM_SETICON, reinterpret_cast<WPARAM>(hIcon)); }

}  // namespace ze
