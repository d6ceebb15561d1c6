// A dialog's life: construction, activation, initialisation and end.
#include "controls/dialog.h"

#include "controls/scroll_bar.h"
#include "kit/callback.h"
#include "kit/dialog_template.h"
#include "kit/kit_errors.h"
#include "kit/pump.h"
#include "kit/win_calls.h"
#include "kit/window_handles.h"
#include "runtime/text.h"

namespace ze {
namespace {

constexpr int kNotCreated = 0xFFFF;

int nDlgCount = 0;  // calls of Activate in progress
GradientBands aDlgGradient;
bool lDlgEsc = true;
bool lCenterOnParent = false;
bool lClsTruePixel = false;
bool lClsUnicode = false;

// What becomes of the messages that a non-modal dialog's object leaves unhandled.
INT_PTR CALLBACK NonModalProcedure(HWND hDlg, UINT nMsg, WPARAM nWParam, LPARAM /*nLParam*/) {
    const int id = LOWORD(nWParam);
    if (nMsg != WM_COMMAND || (id != IDOK && id != IDCANCEL)) return false;
    RunCallback([hDlg] { win::ShowWindow(hDlg, SW_HIDE); });
    return true;
}

std::string LoadTemplate(HINSTANCE module, const TDialog::ResourceName& name) {
    const int* number = std::get_if<int>(&name);
    const HRSRC resource = FindResourceA(
        module, number ? MAKEINTRESOURCEA(*number) : std::get<std::string>(name).c_str(),
        RT_DIALOG);
    if (!resource) return "";
    return {static_cast<const char*>(LockResource(LoadResource(module, resource))),
            SizeofResource(module, resource)};
}

const DLGTEMPLATE* AsTemplate(const std::string& bytes) {
    return reinterpret_cast<const DLGTEMPLATE*>(bytes.data());
}

}  // namespace

bool SETDIALOGESC(std::optional<bool> lOnOff) {
    return std::exchange(lDlgEsc, lOnOff.value_or(lDlgEsc));
}

bool SETCENTERONPARENT(std::optional<bool> lOnOff) {
    return std::exchange(lCenterOnParent, lOnOff.value_or(lCenterOnParent));
}

GradientBands SETDLGGRADIENT(GradientBands aGrad) {
    return std::exchange(aDlgGradient, std::move(aGrad));
}

bool KIT_SETTRUEPIXEL(std::optional<bool> lOnOff) {
    return lClsTruePixel = lOnOff.value_or(lClsTruePixel);
}

bool KIT_SETUNICODE(std::optional<bool> lOnOff) {
    return lClsUnicode = lOnOff.value_or(lClsUnicode);
}

std::shared_ptr<TDialog> TDialog::Define(const Args& args) {
    auto dialog = std::make_shared<TDialog>();
    dialog->nTop = args.nTop;
    dialog->nLeft = args.nLeft;
    dialog->nBottom = args.nBottom;
    dialog->nRight = args.nRight;
    if (args.cCaption) dialog->cCaption = RTRIM(*args.cCaption);
    dialog->nStyle = args.nStyle;
    dialog->lVbx = args.lVbx;
    dialog->SetColor(args.nClrText, args.nClrBack, args.oBrush);
    return dialog;
}

std::shared_ptr<TDialog> TDialog::New(const Args& args) {
    auto dialog = Define(args);
    if (args.nWidth != 0 || args.nHeight != 0) {
        dialog->nBottom = args.nHeight;
        dialog->nRight = args.nWidth;
    } else if (!args.lPixels) {
        dialog->nTop = RowToPixels(args.nTop);
        dialog->nLeft = ColumnToPixels(args.nLeft);
        dialog->nBottom = RowToPixels(args.nBottom);
        dialog->nRight = ColumnToPixels(args.nRight);
    }
    const auto* iconName = std::get_if<std::string>(&args.oIcon);
    dialog->oIcon = iconName ? TIcon::New(*iconName) : std::get<std::shared_ptr<TIcon>>(args.oIcon);
    dialog->cResName = args.cResName;
    dialog->hResources = args.hResources;
    dialog->oWnd = args.oWnd;
    dialog->oFont = args.oFont;
    dialog->nHelpId = args.nHelpId;
    dialog->aGradColors = args.aGradColors;
    dialog->lTransparent = args.lTransparent || !args.aGradColors.empty() || !aDlgGradient.empty();
    dialog->cVarName = args.cVarName;
    dialog->lUnicode = args.lUnicode;
    dialog->lTruePixel = args.lTruePixel;
    dialog->lModify = true;
    dialog->nResult = 0;
    dialog->Register();
    SETWNDDEFAULT(*dialog);
    return dialog;
}

void TDialog::Activate(const ActivateArgs& args) {
    const auto self = shared_from_this();
    const ScopedValue nested(nDlgCount, nDlgCount + 1);
    HWND owner = nDlgCount > 1 || LWRUNNING() ? GetActiveWindow() : GETWNDAPP();
    if (oWnd) owner = oWnd->hWnd;

    lCentered = args.lCentered;
    lCenterInWnd = args.lCenterInWnd;
    lModal = args.lModal;
    lResize16 = args.lResize16;
    bWhen = args.bWhen;
    bValid = args.bValid;
    bInit = args.bInit;
    nLastKey = 0;
    nResult.reset();
    lValidating = false;
    ended_ = false;

    lVisible = !bWhen || bWhen(*this);
    if (!lVisible) {
        nResult = IDCANCEL;
    } else if (lModal) {
        RunModal(owner);
    } else {
        OpenNonModal(owner);
    }
}

std::string TDialog::cToChar(HWND hWndOwner) const {
    const RECT owner = GETWNDRECT(hWndOwner);
    RECT pixels{nLeft, nTop, nRight, nBottom};
    OffsetRect(&pixels, -owner.left, -owner.top);

    std::string text =
        CDLG2CHR(aControls.size(), ToDialogUnits(pixels), cCaption.value_or(""), nStyle);
    for (const auto& control : aControls) text += control->cToChar(lTruePixel);
    return text;
}

std::string TDialog::Template(HWND hWndOwner) const {
    if (!HasResource()) return lModal && !cResData.empty() ? cResData : cToChar(hWndOwner);
    std::string bytes = LoadTemplate(hResources, cResName);
    if (bytes.empty()) CREATEDLGERROR();
    return bytes;
}

void TDialog::RunModal(HWND hWndOwner) {
    const AtExit hidden([this] { lVisible = false; });
    const std::string bytes = Template(hWndOwner);
    {
        const auto running = LoopScope();
        const ModalScope modal(hWnd);
        nResult =
            LOWORD(win::DialogBoxIndirectParam(lUnicode, hResources, AsTemplate(bytes), hWndOwner,
                                               ModalProcedure, reinterpret_cast<LPARAM>(this)));
    }
    if (nResult == kNotCreated) CREATEDLGERROR();
}

// Initiate links the window, and from then on its messages take the way of every other window's.
INT_PTR CALLBACK TDialog::ModalProcedure(HWND hDlg, UINT nMsg, WPARAM /*nWParam*/, LPARAM nLParam) {
    bool defaultFocus = false;
    if (nMsg == WM_INITDIALOG) {
        RunCallback([&] { defaultFocus = reinterpret_cast<TDialog*>(nLParam)->Initiate(hDlg); });
    }
    return defaultFocus;
}

void TDialog::OpenNonModal(HWND hWndOwner) {
    if (!aControls.empty() && !CANREGDIALOG()) {
        win::MessageBoxA(GetActiveWindow(), "Not possible to create more non-modal Dialogs",
                         "Alert", MB_ICONWARNING);
        return;
    }
    const std::string bytes = Template(hWndOwner);
    const HWND window = win::CreateDialogIndirectParam(lUnicode, hResources, AsTemplate(bytes),
                                                       hWndOwner, NonModalProcedure, 0);
    if (!window) CREATEDLGERROR();
    win::ShowWindow(window, SW_HIDE);
    hWnd = window;
    if (!aControls.empty() && !IsPage()) REGDIALOG(window);

    if (Initiate(window)) SetFocus();
    if (IsEnded()) return;
    Show();
    Refresh();
}

void TDialog::CREATEDLGERROR() const {
    if (!HasResource()) FailToCreateDialog("Title: " + cCaption.value_or(""));
    const int* number = std::get_if<int>(&cResName);
    FailToCreateDialog("Resource: " + (number ? PADL(std::to_string(*number), 10)
                                              : std::get<std::string>(cResName)));
}

bool TDialog::Initiate(HWND hWndDlg) {
    hWnd = hWndDlg;
    Link();
    if (oFont) {
        SetFont(oFont);
    } else {
        GetFont();
    }
    const GradientBands& gradient = aGradColors.empty() ? aDlgGradient : aGradColors;
    if (!gradient.empty()) Gradient(gradient);
    if (lTransparent) MakeControlsTransparent();
    for (const auto& control : std::vector(aControls)) control->Initiate(hWnd);

    if (lResize16 && HasResource()) WidenBySixth();
    Place();
    if (cCaption) SetText(*cCaption);
    if (HasResource()) nStyle = GetWindowLongA(hWnd, GWL_STYLE);
    if (nStyle & WS_VSCROLL) oVScroll = TScrollBar::WinNew(*this, {.lVertical = true});
    if (nStyle & WS_HSCROLL) oHScroll = TScrollBar::WinNew(*this, {.lVertical = false});
    ApplyIcon();
    SetAlphaLevel();
    if (!IsPage()) PostMsg(WM_KEYDOWN, VK_TAB);

    const bool defaultFocus = !bInit || bInit(*this);
    Help95();
    AEvalWhen();
    return defaultFocus;
}

void TDialog::MakeControlsTransparent() {
    constexpr std::string_view kOpaque =
        "TGET;TMULTIGET;TBTNBMP;TCOMBOBOX;TWBROWSE;TCBROWSE;TXBROWSE;TLISTBOX;TDBCOMBO;TDATEPICK";
    for (const auto& control : aControls) {
        if (!Contains(kOpaque, control->ClassName())) control->lTransparent = true;
    }
}

void TDialog::WidenBySixth() {
    const auto widen = [](int pixels) { return static_cast<int>(pixels * 1.16668); };
    SetSize(widen(nWidth()), nHeight());
    for (const HWND child : Children(hWnd)) {
        const RECT rect = RectInParent(child);
        win::SetWindowPos(child, nullptr, widen(rect.left), rect.top, widen(Width(rect)),
                          Height(rect), SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    }
}

void TDialog::Place() {
    if (lCentered) {
        const TWindow* parent = oWnd ? oWnd : WNDMAIN();
        WNDCENTER(hWnd, parent && (lCenterOnParent || lCenterInWnd) ? parent->hWnd : nullptr);
    } else if (!HasResource() && cResData.empty()) {
        // Not Move: the rectangle must still give the same template at the next activation.
        win::SetWindowPos(hWnd, nullptr, nLeft, nTop, 0, 0,
                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TDialog::Help95() const {
    if (!lHelpIcon.value_or(true)) return;
    win::SetWindowLongA(hWnd, GWL_EXSTYLE, GetWindowLongA(hWnd, GWL_EXSTYLE) | WS_EX_CONTEXTHELP);
}

bool TDialog::End(int nEndResult) {
    const auto self = shared_from_this();
    if (IsEnded()) return true;  // and the result that it ended with stands
    if (lModal) {
        if (!lValid()) return false;
        nResult = nEndResult;
        ended_ = true;
        win::EndDialog(hWnd, nEndResult);
    } else {
        PostMsg(WM_CLOSE, nEndResult);
    }
    SYSREFRESH();
    return true;
}

Reply TDialog::Close(std::optional<int> nEndResult) {
    if (lModal) return kUnhandled;  // the dialog manager makes it the command IDCANCEL
    if (!lValid()) return false;
    nResult = nEndResult;
    lVisible = false;
    win::DestroyWindow(hWnd);
    return true;
}

Reply TDialog::Destroy() {
    TWindow::Destroy();
    return lModal ? kUnhandled : Reply(true);
}

std::string TDialog::cGenPrg() const {
    return STRTRAN(STRTRAN(TWindow::cGenPrg(), "WINDOW", "DIALOG"), "oWnd", "oDlg");
}

void TDialog::AdjTop() {
    RECT parent{};
    GetClientRect(GetParent(hWnd), &parent);
    Move(0, 0, parent.right, nHeight());
}

void TDialog::SetControl(TControl& oCtrl) {
    oClient = &oCtrl;
    const RECT area = GetCliRect();
    ReSize(SIZE_RESTORED, area.right, area.bottom);
}

void TDialog::SetFont(std::shared_ptr<TFont> oNewFont) {
    if (!oNewFont) return;
    // The previous font must last until no child draws with it any more.
    const auto previous = oFont;
    TWindow::SetFont(std::move(oNewFont));
    for (const HWND child : Children(hWnd)) {
        if (TWindow* control = WindowOf(child)) {
            control->SetFont(oFont);
        } else {
            win::SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(oFont->hFont()), true);
        }
    }
}

void TDialog::SetSize(int nWidth, int nHeight, bool lRepaint) {
    TWindow::SetSize(nWidth, nHeight, lRepaint);
    if (!aDlgGradient.empty()) Gradient(aDlgGradient);
}

}  // namespace ze
