#include "kit/window.h"

#include <algorithm>

#include "kit/control.h"
#include "kit/kit_errors.h"
#include "kit/pump.h"
#include "kit/win_calls.h"
#include "kit/window_handles.h"

namespace ze {
namespace {

std::weak_ptr<TWindow> defaultWindow;
TWindow* mainWindow = nullptr;

std::string Describe(const std::string& kind, const TWindow& window) {
    return kind + " " + window.cVarName + " \"" + window.cCaption.value_or("") + "\" FROM " +
           std::to_string(window.nTop) + ", " + std::to_string(window.nLeft) + " TO " +
           std::to_string(window.nBottom) + ", " + std::to_string(window.nRight) + "\r\n";
}

}  // namespace

TWindow* GETWNDDEFAULT() { return defaultWindow.lock().get(); }

void SETWNDDEFAULT(TWindow& oWnd) { defaultWindow = oWnd.weak_from_this(); }

TWindow* WNDMAIN() { return mainWindow; }

HWND GETWNDAPP() { return mainWindow ? mainWindow->hWnd : nullptr; }

std::shared_ptr<TWindow> TWindow::New(const Args& args) {
    auto window = std::make_shared<TWindow>();
    window->cCaption = args.cCaption;
    window->cVarName = "oWnd";
    window->nStyle = args.nStyle;
    window->oIcon = args.oIcon;
    window->SetColor(args.nClrText, args.nClrBack);
    window->Register();
    window->hWnd = win::CreateWindowExA(0, window->ClassName().c_str(), args.cCaption.c_str(),
                                        args.nStyle, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr,
                                        nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!window->hWnd) FailToCreate(*window);
    window->Link();
    window->ApplyIcon();
    const RECT rect = args.aRect.value_or(GETWNDRECT(window->hWnd));
    window->Move(rect.top, rect.left, Width(rect), Height(rect));
    SETWNDDEFAULT(*window);
    return window;
}

void TWindow::Activate(int nShow) {
    const auto self = shared_from_this();
    const bool isMain = !LWRUNNING();
    const ScopedValue main(mainWindow, isMain ? this : mainWindow);
    const auto running = LoopScope();

    lVisible = true;
    SetAlphaLevel();
    win::ShowWindow(hWnd, nShow);
    win::UpdateWindow(hWnd);
    if (bInit) bInit(*this);
    AEvalWhen();
    if (isMain) STOPUNTIL([this] { return !hWnd; });
}

bool TWindow::End() {
    const auto self = shared_from_this();
    if (!hWnd) return true;
    if (!lValid()) return false;
    win::DestroyWindow(hWnd);
    return true;
}

std::string TWindow::cGenPrg() const {
    std::string text = Describe("WINDOW", *this);
    for (const auto& control : aControls) text += "    " + Describe(control->ClassName(), *control);
    return text;
}

LRESULT TWindow::SendMsg(UINT nMsg, WPARAM nWParam, LPARAM nLParam) const {
    return hWnd ? win::SendMessageA(hWnd, nMsg, nWParam, nLParam) : 0;
}

void TWindow::PostMsg(UINT nMsg, WPARAM nWParam, LPARAM nLParam) const {
    if (hWnd) PostMessageA(hWnd, nMsg, nWParam, nLParam);
}

std::string TWindow::GetText() const { return hWnd ? WindowText(hWnd) : cCaption.value_or(""); }

void TWindow::SetText(const std::string& cText) {
    cCaption = cText;
    SendMsg(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(cText.c_str()));
}

void TWindow::Show() {
    lVisible = true;
    win::ShowWindow(hWnd, SW_SHOWNA);
}

void TWindow::Hide() {
    lVisible = false;
    win::ShowWindow(hWnd, SW_HIDE);
}

void TWindow::Enable() {
    lActive = true;
    win::EnableWindow(hWnd, true);
}

void TWindow::Disable() {
    lActive = false;
    win::EnableWindow(hWnd, false);
}

void TWindow::SetFocus() const {
    if (hWnd) win::SetFocus(hWnd);
}

void TWindow::Refresh(bool lErase) {
    if (hWnd) InvalidateRect(hWnd, nullptr, lErase);
}

int TWindow::nWidth() const { return hWnd ? Width(GETWNDRECT(hWnd)) : nRight - nLeft + 1; }

int TWindow::nHeight() const { return hWnd ? Height(GETWNDRECT(hWnd)) : nBottom - nTop + 1; }

RECT TWindow::GetCliRect() const {
    RECT rect{};
    GetClientRect(hWnd, &rect);
    return rect;
}

void TWindow::Move(int nRow, int nCol) { Move(nRow, nCol, nWidth(), nHeight()); }

void TWindow::Move(int nRow, int nCol, int nWidth, int nHeight) {
    nTop = nRow;
    nLeft = nCol;
    nBottom = nRow + nHeight - 1;
    nRight = nCol + nWidth - 1;
    win::MoveWindow(hWnd, nCol, nRow, nWidth, nHeight, true);
}

void TWindow::SetSize(int nWidth, int nHeight, bool lRepaint) {
    nBottom = nTop + nHeight - 1;
    nRight = nLeft + nWidth - 1;
    win::SetWindowPos(hWnd, nullptr, 0, 0, nWidth, nHeight,
                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | (lRepaint ? 0 : SWP_NOREDRAW));
}

void TWindow::SetColor(std::optional<COLORREF> nClrFore, std::optional<COLORREF> nClrBack,
                       std::shared_ptr<TBrush> oNewBrush) {
    nClrText = nClrFore.value_or(nClrText);
    nClrPane = nClrBack.value_or(nClrPane);
    if (oNewBrush) {
        oBrush = std::move(oNewBrush);
    } else if (nClrBack) {
        oBrush = TBrush::New(*nClrBack);
    }
}

void TWindow::Gradient(const GradientBands& aGrad) {
    const RECT area = GetCliRect();
    if (IsRectEmpty(&area)) return;
    const UniqueBitmap bitmap(CreateCompatibleBitmap(ClientDc().get(), area.right, area.bottom));
    GRADIENTFILL(BitmapDc(bitmap.get()).get(), 0, 0, area.bottom - 1, area.right - 1, aGrad);
    oBrush = std::make_shared<TBrush>(UniqueBrush(CreatePatternBrush(bitmap.get())));
    win::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TWindow::PaintBack(HDC hDC) const {
    const RECT area = GetCliRect();
    FillRect(hDC, &area, oBrush->hBrush());
}

void TWindow::SetFont(std::shared_ptr<TFont> oNewFont) {
    if (!oNewFont) return;
    SendMsg(WM_SETFONT, reinterpret_cast<WPARAM>(oNewFont->hFont()), true);
    oFont = std::move(oNewFont);
}

const std::shared_ptr<TFont>& TWindow::GetFont() {
    if (!oFont && oWnd) oFont = oWnd->oFont;
    if (!oFont) {
        const auto present = reinterpret_cast<HFONT>(SendMsg(WM_GETFONT));
        oFont = present ? TFont::CopyOf(present) : TFont::New({});
    }
    return oFont;
}

void TWindow::ApplyIcon() const {
    if (oIcon) SendMsg(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(oIcon->hIcon()));
}

void TWindow::SetAlphaLevel() const {
    if (!nAlphaLevel) return;
    win::SetWindowLongA(hWnd, GWL_EXSTYLE, GetWindowLongA(hWnd, GWL_EXSTYLE) | WS_EX_LAYERED);
    SetLayeredWindowAttributes(hWnd, 0, *nAlphaLevel, LWA_ALPHA);
}

void TWindow::SetMsg(const std::string& cText) {
    if (oMsgBar) {
        oMsgBar->SetMsg(cText);
    } else if (oWnd) {
        oWnd->SetMsg(cText);
    }
}

void TWindow::CheckToolTip() {
    if (cToolTip.empty()) {
        toolTip_.Hide();
    } else {
        toolTip_.Show(hWnd, cToolTip);
    }
}

void TWindow::AddControl(std::shared_ptr<TControl> oCtrl) { aControls.push_back(std::move(oCtrl)); }

void TWindow::DefControl(std::shared_ptr<TControl> oCtrl) {
    if (oCtrl->nId == 0) oCtrl->nId = TControl::GetNewId();
    if (FindControl(oCtrl->nId)) FailOnDuplicateId(oCtrl->nId);
    AddControl(std::move(oCtrl));
}

TControl* TWindow::FindControl(int nId) const {
    const auto found = std::ranges::find(aControls, nId, &TControl::nId);
    return found == aControls.end() ? nullptr : found->get();
}

void TWindow::AEvalWhen() {
    // A copy, since a condition may add controls.
    for (const auto& control : std::vector(aControls)) {
        if (!control->bWhen) continue;
        if (control->bWhen()) {
            control->Enable();
        } else {
            control->Disable();
        }
    }
}

bool TWindow::IsPage() const {
    return oWnd && GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_CONTROLPARENT &&
           GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD;
}

void TWindow::GoToTabStop(HWND hWndFrom, bool lBack) {
    if (IsPage()) return oWnd->GoToTabStop(hWndFrom, lBack);

    const HWND from = IsChild(hWnd, hWndFrom) ? hWndFrom : nullptr;
    if (const HWND stop = GetNextDlgTabItem(hWnd, from, from && lBack)) FocusTabStop(stop);
}

void TWindow::FocusTabStop(HWND hWndStop) { win::SetFocus(hWndStop); }

}  // namespace ze
