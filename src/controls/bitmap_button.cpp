#include "controls/bitmap_button.h"

#include "kit/bitmap.h"
#include "kit/paint_scopes.h"
#include "runtime/text.h"

namespace ze {
namespace {

constexpr int kStripWidth = 13;
constexpr int kCaptionIndent = 5;
constexpr COLORREF kSilver = RGB(192, 192, 192);

UniqueBitmap ReadIfNamed(const std::string& file) {
    return file.empty() ? UniqueBitmap() : READBITMAP(file);
}

}  // namespace

void DRAWTRANSBMP(HDC hDC, HBITMAP hBmp, int nRow, int nCol, int nWidth, int nHeight) {
    if (HASALPHA(hBmp)) {
        ABPAINT(hDC, nCol, nRow, hBmp, kOpaque, nWidth, nHeight);
    } else {
        TRANSBMP(hDC, nRow, nCol, hBmp, nWidth, nHeight);
    }
}

std::shared_ptr<TBtnBmp> TBtnBmp::Prepare(Parent oWnd, const Args& args, bool lBorderByDefault) {
    auto button = Make<TBtnBmp>(oWnd, args);
    button->bAction = args.bAction;
    button->lBorder = args.lBorder.value_or(lBorderByDefault);
    button->hBitmap1 =
        args.cResName.empty() ? ReadIfNamed(args.cBmpFile) : LOADBITMAP(args.cResName);
    button->Register();
    return button;
}

TBtnBmp& TBtnBmp::NewBar(TBar& oBar, const Args& args) {
    const auto button = Prepare(oBar, args, false);
    button->lGroup = args.lGroup;
    button->oPopup = args.oPopup;
    button->bPopup = args.bPopup;
    button->nStyle = WS_CHILD | WS_VISIBLE;
    button->Move(oBar.GetBtnTop(), oBar.GetBtnLeft(args.lGroup, args.nPos),
                 oBar.nBtnWidth + 1 + button->StripWidth(), oBar.nBtnHeight + 1);
    button->Create();
    oBar.Add(button, args.nPos);
    if (!button->lWhen()) button->Disable();
    return *button;
}

TBtnBmp& TBtnBmp::New(Parent oWnd, const Args& args) {
    const auto button = Prepare(oWnd, args, true);
    button->nStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (button->lBorder ? WS_BORDER : 0);
    return Attach(button);
}

TBtnBmp& TBtnBmp::ReDefine(Parent oWnd, const Args& args) {
    const auto button = Prepare(oWnd, args, true);
    button->lLeft = args.cLayout.starts_with("RIGHT");
    return Declare(button);
}

void TBtnBmp::Click() {
    // A copy, since the action may replace itself.
    if (const Action action = bAction) action(*this);
}

void TBtnBmp::GoUp() {
    lPressed = false;
    Refresh(false);
}

void TBtnBmp::GoDown() {
    lPressed = static_cast<bool>(hBitmap2);
    Refresh(false);
}

void TBtnBmp::SetFile(const std::string& cFile1, const std::string& cFile2) {
    hBitmap1 = ReadIfNamed(cFile1);
    hBitmap2 = ReadIfNamed(cFile2);
    Refresh(false);
}

void TBtnBmp::FreeBitmaps() {
    hBitmap1.reset();
    hBitmap2.reset();
}

void TBtnBmp::Disable() {
    TControl::Disable();
    Refresh(false);
}

void TBtnBmp::Enable() {
    TControl::Enable();
    Refresh(false);
}

void TBtnBmp::ShowPopup() {
    if (const auto menu = bPopup ? bPopup() : oPopup) menu->Activate(nHeight(), 0, *this);
}

int TBtnBmp::StripWidth() const { return oPopup || bPopup ? kStripWidth : 0; }

Reply TBtnBmp::LButtonUp(int /*nRow*/, int nCol, int /*nKeyFlags*/) {
    if (StripWidth() > 0 && nCol >= nWidth() - StripWidth()) {
        ShowPopup();
    } else {
        Click();
    }
    return kUnhandled;
}

Reply TBtnBmp::MouseMove(int nRow, int nCol, int nKeyFlags) {
    lMOver = true;
    Refresh(false);
    TControl::MouseMove(nRow, nCol, nKeyFlags);
    TRACKMOUSEEVENT request{.cbSize = sizeof request, .dwFlags = TME_LEAVE, .hwndTrack = hWnd};
    TrackMouseEvent(&request);
    return kUnhandled;
}

Reply TBtnBmp::MouseLeave() {
    lMOver = false;
    Refresh(false);
    return kUnhandled;
}

Reply TBtnBmp::Destroy() {
    FreeBitmaps();
    return TControl::Destroy();
}

void TBtnBmp::Paint() {
    const OffScreenScope offScreen(*this);
    if (const auto* bar = dynamic_cast<TBar*>(oWnd)) {
        PaintOnBar(*bar);
    } else {
        PaintAlone();
    }
    if (lBorder) WNDRAISED(hWnd, hDC);
}

void TBtnBmp::PaintOnBar(const TBar& oBar) {
    const int height = nHeight();
    if (oBar.bClrGrad) {
        GRADIENTFILL(hDC, 0, 0, height, nWidth(), oBar.bClrGrad(lMOver));
    } else {
        PaintParentBack();
    }

    const int faceWidth = nWidth() - StripWidth();
    const double centredRow = (height - NBMPHEIGHT(hBitmap1.get())) / 2.0;
    const double lift = cCaption.value_or("").empty() ? -1 : GETTEXTHEIGHT(hDC) / 2.2;
    PaintBitmap(hBitmap1.get(), static_cast<int>(centredRow - lift),
                (faceWidth - NBMPWIDTH(hBitmap1.get())) / 2);
    PaintCaption({0, 0, faceWidth, height - 1}, DT_CENTER | DT_BOTTOM);
    if (StripWidth() > 0) PaintStrip();
}

void TBtnBmp::PaintAlone() {
    if (oBrush) {
        PaintBack(hDC);
    } else {
        CallOldProc(WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC), 0);
    }
    PaintBitmap(lPressed && IsWindowEnabled(hWnd) ? hBitmap2.get() : hBitmap1.get(), 1, 0);
    PaintCaption({lLeft ? kCaptionIndent : 0, 0, nWidth(), nHeight()},
                 DT_VCENTER | (lLeft ? DT_LEFT : DT_CENTER));
}

void TBtnBmp::PaintBitmap(HBITMAP hBmp, int nRow, int nCol) const {
    if (IsWindowEnabled(hWnd)) {
        DRAWTRANSBMP(hDC, hBmp, nRow, nCol);
    } else {
        DRAWGRAY(hDC, hBmp, nRow, nCol);
    }
}

void TBtnBmp::PaintCaption(RECT area, UINT nFormat) {
    const Selected font(hDC, GetFont()->hFont());
    DrawLabel(hDC, ALLTRIM(cCaption.value_or("")), area, nFormat);
}

void TBtnBmp::PaintStrip() const {
    const int left = nWidth() - kStripWidth;
    const int height = nHeight();
    if (lMOver) {
        const auto line = [&](int x, COLORREF color) {
            FillSolid(hDC, {x, 0, x + 1, height}, color);
        };
        line(left, kSilver);
        line(left + 1, kWhite);
        line(left + kStripWidth - 1, kSilver);
    }

    // The arrow: rows of five, three and one pixels.
    const POINT corner{left + 4, (height - 2) / 2};
    for (int row = 0; row < 3; ++row) {
        FillSolid(hDC, {corner.x + row, corner.y + row, corner.x + 5 - row, corner.y + row + 1},
                  kBlack);
    }
}

}  // namespace ze
