// TDialog: the frame of every dialog, modal or not, from a resource or from its own controls.
//
//     auto dialog = TDialog::New({.cCaption = "Nome", .cResName = "INPUT"});
//     TGet::ReDefine(dialog, {.nId = 101, .bSetGet = Bind(name)});
//     dialog->Activate({.lCentered = true});
#pragma once

#include <variant>

#include "kit/control.h"

namespace ze {

class TScrollBar;

// Process-wide switches. The first three answer the setting as it was, the others as it now is.
bool SETDIALOGESC(std::optional<bool> lOnOff = {});       // Esc may end a dialog
bool SETCENTERONPARENT(std::optional<bool> lOnOff = {});  // in place of on the screen
GradientBands SETDLGGRADIENT(GradientBands aGrad = {});   // the background of every dialog
bool KIT_SETTRUEPIXEL(std::optional<bool> lOnOff = {});   // the default of `lTruePixel`
bool KIT_SETUNICODE(std::optional<bool> lOnOff = {});     // the default of `lUnicode`

class TDialog : public TWindow {
public:
    using ResourceName = std::variant<std::string, int>;

    struct Args {
        int nTop = 0;  // in character cells, unless lPixels
        int nLeft = 0;
        int nBottom = 10;
        int nRight = 40;
        std::optional<std::string> cCaption;
        ResourceName cResName;  // empty: the template is built from the controls
        HINSTANCE hResources = GETRESOURCES();
        bool lVbx = false;
        DWORD nStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        COLORREF nClrText = GetSysColor(COLOR_BTNTEXT);
        COLORREF nClrBack = GetSysColor(COLOR_BTNFACE);
        std::shared_ptr<TBrush> oBrush;
        TWindow* oWnd = nullptr;  // the owner, which the dialog does not keep alive
        bool lPixels = false;
        std::variant<std::shared_ptr<TIcon>, std::string> oIcon;  // or what TIcon::New takes
        std::shared_ptr<TFont> oFont;
        int nHelpId = 0;
        int nWidth = 0;  // either of these two: they are nRight and nBottom, and all is in pixels
        int nHeight = 0;
        bool lTransparent = false;
        GradientBands aGradColors;
        std::string cVarName = "oDlg";
        bool lUnicode = KIT_SETUNICODE();
        bool lTruePixel = KIT_SETTRUEPIXEL();
    };

    // The click, move and paint callbacks are set in their fields, and stay.
    struct ActivateArgs {
        bool lCentered = false;
        WindowCheck bValid;  // true lets the dialog end
        bool lModal = true;
        WindowCheck bInit;  // false when it has placed the focus itself
        WindowCheck bWhen;  // false leaves the dialog unshown, with the result 2
        bool lResize16 = false;
        bool lCenterInWnd = false;
    };

    // No window exists yet. The dialog becomes the default parent.
    static std::shared_ptr<TDialog> New(const Args& args);

    // Takes only the rectangle, as it stands, the caption, the style, lVbx and the colours.
    static std::shared_ptr<TDialog> Define(const Args& args);

    // A modal dialog runs inside this call. A non-modal one lasts while the object is held.
    // A dialog that has ended can be activated again.
    void Activate(const ActivateArgs& args);
    void Activate() { Activate({}); }

    // False when `bValid` keeps a modal dialog open. A non-modal one asks it on WM_CLOSE.
    // A modal result lies between 0 and 65534.
    bool End(int nEndResult);
    bool End() override { return End(IDCANCEL); }

    // True from a successful End on, although a modal window lasts until its loop gets control.
    bool IsEnded() const { return ended_ || !hWnd; }

    std::string ClassName() const override { return "TDIALOG"; }
    std::string cGenPrg() const override;
    std::string cToChar(HWND hWndOwner) const;

    // Docks the window at the top of its parent, across the whole width.
    void AdjTop();
    void ChangeFocus() const { PostMsg(kMsgChangeFocus); }
    HWND GetItem(int nId) const { return GetDlgItem(hWnd, nId); }

    // The window that Alt and this character lead to, or null.
    HWND GetHotPos(int nChar, HWND hExclude = nullptr) const;

    // Makes the control fill the client area from now on.
    void SetControl(TControl& oCtrl);
    void SetFont(std::shared_ptr<TFont> oNewFont) override;
    void SetSize(int nWidth, int nHeight, bool lRepaint = true) override;

    Reply HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
    Reply Close(std::optional<int> nEndResult) override;
    Reply Command(WPARAM nWParam, HWND hWndCtl) override;
    Reply SysCommand(WPARAM nType, LPARAM nLParam) override;
    Reply Destroy() override;
    Reply Display() override;
    Reply EraseBkGnd(HDC hDC) override;
    Reply CtlColor(HWND hWndCtl, HDC hDC) override;
    Reply GotFocus(HWND hWndLost) override;
    Reply GetDlgCode(int nKey) override;
    Reply KeyDown(int nKey, LPARAM nKeyFlags) override;
    Reply KeyChar(int nKey, LPARAM nKeyFlags) override;
    Reply MouseMove(int nRow, int nCol, int nKeyFlags) override;
    Reply Help(const HELPINFO* pHelpInfo = nullptr);
    Reply NCActivate(bool lIsActive);
    Reply PrintClient() { return true; }
    bool QueryEndSession() { return !End(); }  // true objects to it

    ResourceName cResName;
    std::string cResData;  // a ready template, for a modal dialog without a resource
    HINSTANCE hResources = GETRESOURCES();
    GradientBands aGradColors;
    bool lTruePixel = false;  // otherwise the controls' coordinates count double in the template
    bool lUnicode = false;
    bool lVbx = false;
    bool lCentered = false;
    bool lCenterInWnd = false;
    bool lModal = true;
    bool lResize16 = false;         // widens a resource dialog by a sixth
    bool lModify = false;           // the data has changed; for the close check
    std::optional<bool> lHelpIcon;  // false: no help button; true: the next click asks for help
    // Whether a non-modal dialog whose close check refuses Esc, or another cancel, goes out of
    // sight, as the system's default for the command has it. False keeps it shown.
    bool lCancelHides = true;

    std::optional<int> nResult;  // unset while the dialog is open
    std::optional<int> Cargo;    // how it is being closed: 1 confirmed, 2 cancelled

    // The window's own bars, when its style has them.
    std::shared_ptr<TScrollBar> oVScroll;
    std::shared_ptr<TScrollBar> oHScroll;

    WindowCheck bWhen;
    std::function<void()> bStart;  // runs once, right after the first paint
    std::function<void(bool lIsActive, TDialog& self)> bNcActivate;

protected:
    // Binds the controls and places the window. False when `bInit` has placed the focus.
    virtual bool Initiate(HWND hWndDlg);
    void FocusTabStop(HWND hWndStop) override;

private:
    static INT_PTR CALLBACK ModalProcedure(HWND hDlg, UINT nMsg, WPARAM nWParam, LPARAM nLParam);
    bool HasResource() const { return cResName != ResourceName(); }
    std::string Template(HWND hWndOwner) const;
    void RunModal(HWND hWndOwner);
    void OpenNonModal(HWND hWndOwner);
    [[noreturn]] void CREATEDLGERROR() const;

    void MakeControlsTransparent();
    void WidenBySixth();
    void Place();
    void Help95() const;

    Reply ButtonCommand(int nId, HWND hWndCtl);
    bool FieldsAllowClickOn(HWND hWndButton);
    void LeaveComboBox(HWND hWndCtl);
    bool OwnerIsFrame() const;

    bool ended_ = false;
};

}  // namespace ze
