/*
 * Shows a recorded job in a maximized window, one page at a time, and lets the user turn, zoom and
 * print the pages. Keys, the page buttons, the scroll bars and the wheel lead to CheckKey, which
 * lets state_ decide what changes and then passes the result to the page control, the counter and
 * the scroll bars. A new window size or a zoom goes through Resize, which has state_ lay the page
 * out and moves the controls to match. These handlers use the controls without a check, so the
 * constructor creates them all before Run activates the window.
 */
#include "printing/preview.h"

#include "controls/bitmap_button.h"
#include "controls/status_bar.h"
#include "kit/callback.h"
#include "kit/pump.h"
#include "kit/win_calls.h"
#include "printing/print_dialog.h"

namespace ze {
namespace {

constexpr COLORREF kAroundThePage = RGB(86, 86, 86);
constexpr int kButtonSize = 33;
constexpr POINT kCounterPosition{265, 10};
constexpr int kGap = 2;  // between the page area and what surrounds it
// Part of the window's minimum height, so that the bars cannot squeeze the page out.
constexpr int kLeastPageHeight = 100;
constexpr int kPagesPerLeap = 10;

std::string Title(const std::string& cDocument) {
    return WNDMAIN() ? WNDMAIN()->GetText() + " - " + cDocument : cDocument;
}

void ShowPosition(TScrollBar& bar, double position, double last) {
    bar.SetRange(1, static_cast<int>(last));
    bar.SetPos(static_cast<int>(position));
}

}  // namespace

void TPreview::New(TPrinter& oDevice, bool lNoPrint) {
    // Read before the preview's own window becomes the active one. When it is null there is
    // nothing to hide, show again or focus.
    const HWND hPrevWnd = GetActiveWindow();
    // The preview is a temporary, destroyed at the end of this statement: End then erases the page
    // files that it was reading and resets the printer's context.
    TPreview(oDevice, lNoPrint).Run(hPrevWnd);
    oDevice.End();
    if (hPrevWnd) win::SendMessageA(hPrevWnd, WM_SETFOCUS, 0, 0);
}

TPreview::TPreview(TPrinter& oJob, bool lNoPrint)
    : oDevice(oJob),
      state_{.page = {oJob.nHorzRes(), oJob.nVertRes()},
             .nPages = static_cast<int>(oJob.aMeta().size())},
      oWnd(TWindow::New({.cCaption = Title(oJob.cDocument), .nClrBack = kAroundThePage})) {
    oWnd->cVarName = "oWnd";
    TMsgBar::New(oWnd, {.cMsg = "Anteprima di stampa",
                        .lClock = true,
                        .lDate = true,
                        .lKbd = true,
                        .l2007 = true});
    AddButtonBar(lNoPrint);
    AddScrollBars();
    AddPageControl();
    oWnd->nMinHeight = GetSystemMetrics(SM_CYCAPTION) + oWnd->oBar->nHeight() +
                       oWnd->oMsgBar->nHeight() + kLeastPageHeight;
    // Set last, since Resize uses the scroll bars and the page control that the calls above
    // create.
    oWnd->bResized = [this] { Resize(); };
}

void TPreview::AddButtonBar(bool lNoPrint) {
    TBar& bar = TBar::New(oWnd, {.nBtnWidth = kButtonSize, .nBtnHeight = kButtonSize});
    // The counter is painted on the bar and is no control of its own, so CheckKey refreshes the
    // whole bar to bring it up to date.
    bar.bPainted = [this](HDC hDC) { PaintCounter(hDC); };

    // A button made here does what its key does, under the same limits. The action copies nKey,
    // because it runs long after this lambda has returned.
    const auto addKey = [&](const char* cResName, const char* cToolTip, int nKey) {
        TBtnBmp::NewBar(bar, {.cResName = cResName,
                              .bAction = [this, nKey](TBtnBmp&) { CheckKey(nKey); },
                              .cToolTip = cToolTip});
    };
    const auto addGroup = [&](const char* cResName, const char* cToolTip, TBtnBmp::Action bAction) {
        TBtnBmp::NewBar(
            bar, {.cResName = cResName, .bAction = bAction, .lGroup = true, .cToolTip = cToolTip});
    };
    addKey("TOP", "Prima pagina", VK_HOME);
    addKey("PREVIOUS", "Pagina precedente", VK_PRIOR);
    addKey("NEXT", "Pagina successiva", VK_NEXT);
    addKey("BOTTOM", "Ultima pagina", VK_END);
    addGroup("ZOOM", "Zoom", [this](TBtnBmp&) { Zoom(); });
    if (!lNoPrint) addGroup("PRINTER", "Stampa documento", [this](TBtnBmp&) { Print(); });
    addGroup("EXIT", "Esci dall'anteprima di stampa", [this](TBtnBmp&) { oWnd->End(); });
}

void TPreview::AddScrollBars() {
    const auto scroll = [this](int nKey) { return [this, nKey] { ChkScroll(nKey); }; };
    oVScroll = &TScrollBar::New(oWnd, {.nMin = 1,
                                       .nMax = state_.nPages,
                                       .nWidth = GetSystemMetrics(SM_CXVSCROLL),
                                       .bGoUp = scroll(VK_UP),
                                       .bGoDown = scroll(VK_DOWN),
                                       .bPageUp = scroll(VK_PRIOR),
                                       .bPageDown = scroll(VK_NEXT)});
    // The position is stored as it comes, an origin when zoomed and a page number otherwise;
    // kRecheck then brings it within its limits and redraws.
    oVScroll->bTrack = [this](int nPos) {
        if (state_.lZoom) {
            state_.view.nYOrig = nPos;
        } else {
            state_.nPage = nPos;
        }
        CheckKey(kRecheck);
    };

    // These need no ChkScroll: PreviewState ignores VK_LEFT and VK_RIGHT while the whole page is
    // shown, so they act only when zoomed.
    const auto press = [this](int nKey) { return [this, nKey] { CheckKey(nKey); }; };
    oHScroll = &TScrollBar::New(oWnd, {.lVertical = false,
                                       .nHeight = GetSystemMetrics(SM_CYHSCROLL),
                                       .bGoUp = press(VK_LEFT),
                                       .bGoDown = press(VK_RIGHT),
                                       .bPageUp = press(VK_LEFT),
                                       .bPageDown = press(VK_RIGHT)});
    oHScroll->bTrack = [this](int nPos) {
        if (state_.lZoom) state_.view.nXOrig = nPos;
        CheckKey(kRecheck);
    };
}

void TPreview::AddPageControl() {
    // Created without a size, which Resize supplies from the window's client area.
    oMeta = &TMetaFile::New(oWnd, {.nWidth = 0,
                                   .nHeight = 0,
                                   .cFile = PageFile(),
                                   .nLogWidth = state_.page.cx,
                                   .nLogHeight = state_.page.cy});
    oMeta->oCursor = oCursor;
    oMeta->bKeyDown = [this](int nKey, LPARAM /*nKeyFlags*/) {
        CheckKey(nKey);
        return kUnhandled;
    };
    oMeta->bLClicked = [this](int nRow, int nCol, int /*nKeyFlags*/) {
        // PointAt is evaluated before Zoom switches the mode, so the click is read in the view
        // where it was made. When the click ends the zoom, the point goes unused.
        Zoom(state_.PointAt(nRow, nCol));
    };

    // Newer versions of Windows send the wheel to whatever is under the mouse.
    oMeta->bMouseWheel = [this](int nKeys, int nDelta) { ChkWheel(nKeys, nDelta); };
    oWnd->bMouseWheel = oMeta->bMouseWheel;
}

void TPreview::Run(HWND hPrevWnd) {
    // Shown again before the preview goes, or Windows would activate another program.
    oWnd->bValid = [hPrevWnd](TWindow&) {
        ShowAll(hPrevWnd);
        return true;
    };
    // Showing may run a handler, whose exception must wait: this runs while one is on its way.
    const AtExit ifInterrupted([&] {
        // After a normal close the handle is empty and bValid has already shown the windows. A
        // handle that is still there means that the wait was broken off.
        if (oWnd->hWnd) RunCallback([&] { ShowAll(hPrevWnd); });
    });
    oWnd->bInit = [&](TWindow&) {
        HideAll(hPrevWnd);
        // The first page was given to the control at its creation, not through CheckKey, so its
        // loss has to be reported here.
        ReportIfLost();
        return true;
    };
    oWnd->Activate(SW_SHOWMAXIMIZED);
    STOPUNTIL([this] { return !oWnd->hWnd; });
}

void TPreview::HideAll(HWND hWnd) {
    for (; hWnd; hWnd = GetWindow(hWnd, GW_OWNER)) win::ShowWindow(hWnd, SW_HIDE);
}

// A main window without a status bar only carries the message loop, and stays hidden.
void TPreview::ShowAll(HWND hWnd) {
    for (; hWnd; hWnd = GetWindow(hWnd, GW_OWNER)) {
        if (hWnd != GETWNDAPP() || WNDMAIN()->oMsgBar) win::ShowWindow(hWnd, SW_SHOW);
    }
}

void TPreview::Resize() {
    if (IsIconic(oWnd->hWnd)) return;
    const RECT client = oWnd->GetCliRect();
    const bool lZoom = state_.lZoom;
    const int top = oWnd->oBar->nHeight();
    // With a client area of 800 by 600, bars of 40 and 20 and scroll bars 17 thick, the width is
    // 800 - 17 - 4 = 779. Zoomed, the height is 600 - 40 - 20 - 17 = 523, and the page gets 521 of
    // it.
    const int width = client.right - oVScroll->nWidth() - 2 * kGap;
    const int height =
        client.bottom - top - oWnd->oMsgBar->nHeight() - (lZoom ? oHScroll->nHeight() : 1);
    const int pageHeight = lZoom && height > 0 ? height - kGap : height;

    oVScroll->Move(top, width + 2 * kGap, oVScroll->nWidth(), pageHeight);
    if (lZoom && height > 0) {
        oHScroll->Move(top + height, kGap, width, oHScroll->nHeight());
    } else {
        oHScroll->Move(oHScroll->nTop, client.right);  // out of sight
    }

    // Layout comes before the copy of the view and before UpdateScrollBars, which both need the
    // sizes that it computes. Its rectangle is relative to the page area, hence the offsets added
    // below.
    const RECT page = state_.Layout({width, pageHeight});
    oMeta->view = state_.view;
    oMeta->Move(top + page.top, kGap + page.left, Width(page), Height(page));
    oMeta->SetFocus();
    UpdateScrollBars();
}

void TPreview::CheckKey(int nKey) {
    const int shownPage = state_.nPage;
    if (!state_.CheckKey(nKey)) return;
    // Dragging and leaping change nPage before this method is called, so the comparison alone
    // would miss them; the whole page is therefore loaded again each time. A zoomed view that only
    // moves keeps its picture.
    if (state_.nPage != shownPage || !state_.lZoom) oMeta->SetFile(PageFile());
    oMeta->view = state_.view;
    oMeta->Refresh();
    oMeta->SetFocus();
    oWnd->oBar->Refresh();
    UpdateScrollBars();
    ReportIfLost();
}

// The vertical bar moves the zoomed view, and otherwise turns the pages.
void TPreview::ChkScroll(int nKey) {
    const bool back = nKey == VK_UP || nKey == VK_PRIOR;
    if (state_.lZoom) {
        // Zoomed, a click beside the thumb pans by the same step as one on an arrow.
        CheckKey(back ? VK_UP : VK_DOWN);
    } else if (nKey == VK_UP || nKey == VK_DOWN) {
        CheckKey(back ? VK_PRIOR : VK_NEXT);
    } else {
        // The leap may overshoot, and the recheck corrects it: of 12 pages, page 4 leaps back to
        // -6 and ends at 1, or on to 14 and ends at 12.
        state_.nPage += back ? -kPagesPerLeap : kPagesPerLeap;
        CheckKey(kRecheck);
    }
}

void TPreview::ChkWheel(int nKeys, int nDelta) {
    if (nKeys & MK_MBUTTON) {
        ChkScroll(nDelta > 0 ? VK_PRIOR : VK_NEXT);
    } else {
        ChkScroll(nDelta > 0 ? VK_UP : VK_DOWN);
    }
}

void TPreview::Zoom(std::optional<PagePoint> at) {
    state_.lZoom = !state_.lZoom;
    // Resize must come first, since CenterOn halves the view's size, which has to be that of the
    // new mode. The recheck below then pulls back an origin that centring has put beyond the page.
    Resize();
    state_.view.nXOrig = state_.view.nYOrig = 0;
    if (state_.lZoom && at) state_.CenterOn(*at);
    oMeta->oCursor = state_.lZoom ? nullptr : oCursor;
    CheckKey(kRecheck);
}

void TPreview::Print() {
    if (const auto order = AskForPrintOrder(oDevice, state_.nPage)) PrintRecorded(oDevice, *order);
}

void TPreview::PaintCounter(HDC hDC) const {
    const std::string text =
        "Pagina: " + std::to_string(state_.nPage) + " di " + std::to_string(state_.nPages);
    const Selected font(hDC, oFont->hFont());
    SetBkMode(hDC, TRANSPARENT);
    TextOutA(hDC, kCounterPosition.x, kCounterPosition.y, text.data(),
             static_cast<int>(text.size()));
}

void TPreview::UpdateScrollBars() const {
    if (state_.lZoom) {
        ShowPosition(*oVScroll, state_.view.nYOrig, state_.LastYOrig());
        ShowPosition(*oHScroll, state_.view.nXOrig, state_.LastXOrig());
    } else {
        // The horizontal bar keeps its old range here, as Resize has moved it out of sight.
        ShowPosition(*oVScroll, state_.nPage, state_.nPages);
    }
    oVScroll->SetPage(1, true);
    oHScroll->SetPage(1, true);
}

void TPreview::ReportIfLost() const {
    // Runs after each redraw without repeating the message, since the job reports a lost page only
    // once.
    if (!oMeta->hMeta) oDevice.ReportLostPage(PageFile());
}

}  // namespace ze
