#include "services/wait_popup.h"

#include <algorithm>

#include "controls/dialog.h"
#include "kit/callback.h"
#include "kit/picture_controls.h"
#include "kit/progress.h"
#include "kit/pump.h"
#include "kit/say.h"
#include "kit/win_calls.h"
#include "kit/window_handles.h"
#include "runtime/memo_lines.h"
#include "runtime/text.h"
#include "services/close_check.h"
#include "services/dialog_items.h"
#include "services/page_counter.h"
#include "win32/keys.h"

namespace ze {
namespace {

constexpr int kButtonRowHeight = 33;

// Among the dialog's controls, in both modes.
constexpr int kLabelPosition = 2;

// Measured in the font that draws them, for a label that is as wide as the widest line plus some
// air, and as high as the lines plus some rows more.
SIZE PopupSize(const std::string& text, const TFont& font, bool withBar) {
    const auto lines = MemoLines(text);
    const ClientDc dc(GetActiveWindow());
    const Selected selected(dc.get(), font.hFont());
    LONG width = 0;
    for (const std::string& line : lines) {
        const std::string trimmed = RTRIM(line);
        SIZE extent{};
        GetTextExtentPoint32A(dc.get(), trimmed.data(), static_cast<int>(trimmed.size()), &extent);
        width = std::max(width, extent.cx);
    }

    TEXTMETRICA metrics{};
    GetTextMetricsA(dc.get(), &metrics);
    const LONG rows = std::max<LONG>(lines.size(), 1) + (withBar ? 6 : 5);
    return {width + (withBar ? 115 : 110), rows * metrics.tmHeight};
}

}  // namespace

std::unique_ptr<TMsgBox> TMsgBox::New(const WaitArgs& args) {
    auto popup = std::make_unique<TMsgBox>();
    if (args.lPageMode) {
        popup->OpenWithPageCount();
    } else {
        popup->OpenWithText(args);
    }
    win::EnableWindow(popup->hWnd, false);
    SYSREFRESH();
    CTL(*popup->oDlg, kLabelPosition)->Refresh(false);
    return popup;
}

void TMsgBox::OpenWithText(const WaitArgs& args) {
    cFirstText = args.cText && !IsBlank(*args.cText) ? *args.cText : "";
    const auto font = TFont::New({.cFaceName = "Arial", .nHeight = -15});
    const SIZE size = PopupSize(*cFirstText, *font, args.nMin.has_value());

    oDlg =
        NewPlainDialog({.cCaption = args.cTitle, .nStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME});
    oDlg->oCursor =
        std::make_shared<TCursor>(UniqueIcon(CopyCursor(LoadCursorA(nullptr, IDC_WAIT))));
    TIconControl::New(oDlg, {.nRow = 7, .nCol = 8, .hIcon = LoadIconA(nullptr, IDI_EXCLAMATION)});
    TSay& label = TSay::New(oDlg, {.cCaption = cFirstText, .oFont = font});
    if (args.nMin) oPrg = &TProgress::New(oDlg, {});

    const auto layOut = [&label, size, args, bar = oPrg](TWindow& dialog) {
        dialog.SetSize(size.cx, size.cy);
        label.Move(20, 65, size.cx - 90, size.cy - 80);
        if (bar) {
            bar->Move(size.cy - 60, 15, size.cx - 35, 20);
            bar->SetRange(*args.nMin, args.nMax);
        }
        WNDCENTER(dialog.hWnd);
        return true;
    };
    const auto notByKeyboard = [](TWindow&) { return !IsKeyDown(VK_ESCAPE) && !IsKeyDown(VK_F4); };
    oDlg->lCancelHides = false;  // a refused Esc would leave a greyed program and no word of why
    oDlg->Activate({.bValid = notByKeyboard, .lModal = false, .bInit = layOut});
}

void TMsgBox::OpenWithPageCount() {
    const PageCounter box = NewPageCounter("Attendere");
    oDlg = box.dialog;

    const auto cutOffButton = [&cancel = box.cancel](TWindow& dialog) {
        dialog.SetSize(dialog.nWidth(), dialog.nHeight() - kButtonRowHeight);
        WNDCENTER(dialog.hWnd);
        cancel.Hide();
        return true;
    };
    oDlg->Activate({.lCentered = true,
                    .bValid = CloseCheck(*oDlg, false),
                    .lModal = false,
                    .bInit = cutOffButton});
}

// No exception may leave a destructor: one raised while the window is enabled waits.
TMsgBox::~TMsgBox() {
    RunCallback([this] { win::EnableWindow(hWnd, true); });
}

// Only an enabled window gets the activation back, and none does from a popup that the user has
// hidden or dismissed meanwhile.
void TMsgBox::End() {
    const HWND covered = std::exchange(hWnd, nullptr);
    win::EnableWindow(covered, true);
    oDlg->bValid = nullptr;
    oDlg->End();
    if (!GetActiveWindow()) win::SetActiveWindow(covered);
}

void TMsgBox::SetMsg(const std::string& cText) const { CTL(*oDlg, kLabelPosition)->SetText(cText); }

void TMsgBox::SetPos(int nPos) const {
    if (oPrg) oPrg->SetPos(nPos);
}

}  // namespace ze
