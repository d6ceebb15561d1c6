// TWindow: a top-level window, and the base of every dialog and control.
//
// Windows are held by shared_ptr and own their controls. Dropping the last pointer destroys the
// system's window, but an object always outlives a message that it is still handling. Callbacks
// should capture their own window by reference: a captured shared_ptr would keep it for ever.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/brush.h"
#include "kit/drawing.h"
#include "kit/font.h"
#include "kit/icon.h"
#include "kit/tool_tip.h"
#include "runtime/scope.h"

namespace ze {

class TControl;
class TMenu;
class TWindow;

// What a message method answers: the message's result, or nothing for the default processing.
using Reply = std::optional<LRESULT>;
inline constexpr Reply kUnhandled;

// The kit's own messages.
inline constexpr UINT kMsgClick = 0x800;
inline constexpr UINT kMsgLineUp = 0x801;
inline constexpr UINT kMsgLineDown = 0x802;
inline constexpr UINT kMsgPageUp = 0x803;
inline constexpr UINT kMsgPageDown = 0x804;
inline constexpr UINT kMsgChange = 0x805;       // wParam: the notification behind it
inline constexpr UINT kMsgColors = 0x806;       // wParam: the device context
inline constexpr UINT kMsgThumbPos = 0x80A;     // wParam: the position, in 16 bits
inline constexpr UINT kMsgThumbTrack = 0x80E;   // likewise
inline constexpr UINT kMsgChangeFocus = 0x810;  // posted to the parent of the control that lost it
inline constexpr UINT kMsgCloseUp = 0x812;

// Mouse positions are in client pixels, row before column.
using MouseAction = std::function<void(int nRow, int nCol, int nKeyFlags)>;
using KeyCallback = std::function<Reply(int nKey, LPARAM nKeyFlags)>;
using FocusAction = std::function<void(TWindow& self, HWND hWndOther)>;
using WindowCheck = std::function<bool(TWindow& self)>;

// The command in the wParam of WM_SYSCOMMAND, without the bits that the system keeps there.
constexpr WPARAM SystemCommand(WPARAM nType) { return nType & 0xFFF0; }

// Character cells to pixels.
constexpr int RowToPixels(int nRow) { return static_cast<int>(nRow * 15.1); }
constexpr int ColumnToPixels(int nCol) { return static_cast<int>(nCol * 7.9); }

class TWindow : public std::enable_shared_from_this<TWindow>, Pinned {
public:
    struct Args {
        std::optional<RECT> aRect;  // in screen pixels; left out, the system chooses
        std::string cCaption;
        DWORD nStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
        COLORREF nClrText = GetSysColor(COLOR_WINDOWTEXT);
        COLORREF nClrBack = GetSysColor(COLOR_APPWORKSPACE);
        std::shared_ptr<TIcon> oIcon;
    };

    // Creates the window, hidden, and makes it the default parent.
    static std::shared_ptr<TWindow> New(const Args& args);
    TWindow();
    virtual ~TWindow();

    // Shows the window and evaluates `bInit`. Unless a message loop is running already, it becomes
    // the main window, and the call lasts until it has been closed.
    void Activate(int nShow = SW_SHOWNORMAL);

    // Closes the window if `bValid` agrees.
    virtual bool End();
    bool lValid() { return !bValid || bValid(*this); }

    // In capitals. Several rules go by how a class's name begins.
    virtual std::string ClassName() const { return "TWINDOW"; }

    // A description of the window and its controls, one a line.
    virtual std::string cGenPrg() const;

    // These do nothing to the system's windows while there is no `hWnd`.
    LRESULT SendMsg(UINT nMsg, WPARAM nWParam = 0, LPARAM nLParam = 0) const;
    void PostMsg(UINT nMsg, WPARAM nWParam = 0, LPARAM nLParam = 0) const;
    std::string GetText() const;
    void SetText(const std::string& cText);
    void Show();  // without activating
    void Hide();
    virtual void Enable();
    virtual void Disable();
    void SetFocus() const;
    virtual void Refresh(bool lErase = true);

    // The outer size.
    int nWidth() const;
    virtual int nHeight() const;
    RECT GetCliRect() const;
    void Move(int nRow, int nCol);
    void Move(int nRow, int nCol, int nWidth, int nHeight);
    virtual void SetSize(int nWidth, int nHeight, bool lRepaint = true);

    // A colour that is left out stays. The brush is a solid one of `nClrBack` unless one is given.
    virtual void SetColor(std::optional<COLORREF> nClrFore, std::optional<COLORREF> nClrBack,
                          std::shared_ptr<TBrush> oNewBrush = nullptr);
    void Gradient(const GradientBands& aGrad);  // becomes the background, at the present size
    virtual void SetFont(std::shared_ptr<TFont> oNewFont);

    // Sees that there is an `oFont`: the owner's, the one the window has, or the system's.
    const std::shared_ptr<TFont>& GetFont();

    // Shows a text in the status bar of this window or of its nearest owner that has one.
    virtual void SetMsg(const std::string& cText);
    void CheckToolTip();

    // The programs have no help file; one that has may override this.
    virtual void HelpTopic() {}

    // AddControl takes a control whose window exists; DefControl one that will be bound to a
    // dialog's item.
    void AddControl(std::shared_ptr<TControl> oCtrl);
    void DefControl(std::shared_ptr<TControl> oCtrl);
    TControl* FindControl(int nId) const;

    // Enables or disables each control that has a `bWhen`.
    void AEvalWhen();

    // A window that shows one of several pages shows this one, if it is one of them.
    virtual void BringForward(const TWindow& /*oPage*/) {}

    // Move the focus along the tab stops, from the given window.
    void GoNextCtrl(HWND hWndFrom) { GoToTabStop(hWndFrom, false); }
    void GoPrevCtrl(HWND hWndFrom) { GoToTabStop(hWndFrom, true); }

    // Names the object that gets the requests of the window's own bar SB_HORZ or SB_VERT.
    void RouteOwnBar(int nBar, std::weak_ptr<TWindow> oTarget) {
        ownBars_.at(nBar) = std::move(oTarget);
    }

    // Every message arrives here, and most go on to one of the methods below.
    virtual Reply HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam);

    virtual Reply Close(std::optional<int> nResult);
    virtual Reply Command(WPARAM nWParam, HWND hWndCtl);
    virtual Reply SysCommand(WPARAM nType, LPARAM nLParam);
    virtual Reply Destroy();
    virtual Reply ReSize(int nSizeType, int nWidth, int nHeight);
    virtual Reply Display();  // WM_PAINT: calls Paint, unless the window's class paints itself
    virtual void Paint();     // on `hDC`
    virtual Reply EraseBkGnd(HDC hDC);
    virtual Reply CtlColor(HWND hWndCtl, HDC hDC);
    virtual Reply GotFocus(HWND hWndLost);
    virtual Reply LostFocus(HWND hWndNew);
    virtual Reply GetDlgCode(int /*nKey*/) { return kUnhandled; }
    virtual Reply KeyDown(int nKey, LPARAM nKeyFlags);
    virtual Reply KeyChar(int nKey, LPARAM nKeyFlags);
    virtual Reply LButtonDown(int nRow, int nCol, int nKeyFlags);
    virtual Reply LButtonUp(int /*nRow*/, int /*nCol*/, int /*nKeyFlags*/) { return kUnhandled; }
    virtual Reply LDblClick(int /*nRow*/, int /*nCol*/, int /*nKeyFlags*/) { return kUnhandled; }
    virtual Reply RButtonDown(int nRow, int nCol, int nKeyFlags);
    virtual Reply MouseMove(int nRow, int nCol, int nKeyFlags);
    virtual Reply MouseLeave();
    virtual Reply MouseWheel(int nKeys, int nDelta);
    virtual Reply VScroll(WPARAM nWParam, LPARAM nLParam);
    virtual Reply HScroll(WPARAM nWParam, LPARAM nLParam);
    Reply CommNotify(int nPort, int nStatus) const;

    HWND hWnd = nullptr;
    HDC hDC = nullptr;        // only inside one of the scopes of paint_scopes.h
    TWindow* oWnd = nullptr;  // a control's parent, a dialog's owner; null once that is gone
    std::vector<std::shared_ptr<TControl>> aControls;

    // Where the window is to be created, both edges included. Move and SetSize keep them true.
    int nTop = 0;
    int nLeft = 0;
    int nBottom = 0;
    int nRight = 0;
    DWORD nStyle = 0;
    DWORD nExStyle = 0;
    std::optional<std::string> cCaption;

    COLORREF nClrText = GetSysColor(COLOR_WINDOWTEXT);
    COLORREF nClrPane = GetSysColor(COLOR_WINDOW);
    std::shared_ptr<TBrush> oBrush;
    std::shared_ptr<TFont> oFont;
    std::shared_ptr<TIcon> oIcon;
    std::shared_ptr<TCursor> oCursor;
    std::shared_ptr<TMenu> oMenu;  // takes the commands that come from no control
    std::shared_ptr<TMenu> oPopup;
    std::optional<BYTE> nAlphaLevel;
    std::optional<int> nMinHeight;  // to which the user may size the window

    std::string cMsg;  // for the status bar
    std::string cToolTip;
    std::string cVarName;
    int nHelpId = 0;

    bool lActive = true;
    bool lVisible = false;
    bool lFocused = false;
    bool lTransparent = false;
    bool lValidating = false;  // a control's `bValid` is being asked
    int nLastKey = 0;

    // Among `aControls`. The first three are laid out at every change of size.
    TControl* oBar = nullptr;
    TControl* oMsgBar = nullptr;
    TControl* oClient = nullptr;
    TControl* oCtlFocus = nullptr;  // the one that had the focus last

    WindowCheck bInit;
    WindowCheck bValid;  // a window's close check; a control's check of its content
    FocusAction bGotFocus;
    FocusAction bLostFocus;
    KeyCallback bKeyDown;
    KeyCallback bKeyChar;
    MouseAction bLClicked;
    MouseAction bRClicked;
    std::function<Reply(int nRow, int nCol, int nKeyFlags)> bMMoved;
    std::function<void(int nKeys, int nDelta)> bMouseWheel;
    std::function<void(int nRow, int nCol)> bMoved;
    std::function<void()> bResized;
    std::function<void(HDC hDC)> bPainted;
    std::function<Reply(HDC hDC)> bEraseBkGnd;
    std::function<void(int nPort, int nStatus)> bCommNotify;

protected:
    // Registers a window class under ClassName, once. Such a window is painted by Paint.
    void Register(UINT nClassStyle = CS_VREDRAW | CS_HREDRAW);

    // Routes the messages of `hWnd` to this object. What it leaves unhandled goes to `nOldProc`.
    void Link();
    LRESULT CallOldProc(UINT nMsg, WPARAM nWParam, LPARAM nLParam) const;

    // Gives the new window its icon and its translucency.
    void ApplyIcon() const;
    void SetAlphaLevel() const;

    // Fills the client area with the background brush.
    void PaintBack(HDC hDC) const;
    void HideToolTip() const { toolTip_.Hide(); }
    virtual void FocusTabStop(HWND hWndStop);

    // A page is a dialog inside another, whose keyboard and tab order it shares.
    bool IsPage() const;

    // Runs what SETKEY has bound to the key, or the help for F1. False when there is neither.
    bool RunBoundKey(int nKey);

    WNDPROC nOldProc = nullptr;

private:
    static LRESULT CALLBACK Procedure(HWND hWnd, UINT nMsg, WPARAM nWParam, LPARAM nLParam);
    void GoToTabStop(HWND hWndFrom, bool lBack);
    Reply Scroll(int nBar, WPARAM nWParam, HWND hWndCtl) const;

    bool paintsItself_ = false;
    ToolTip toolTip_;
    std::array<std::weak_ptr<TWindow>, 2> ownBars_;
};

// The object that a window is linked to, or null.
TWindow* WindowOf(HWND hWnd);

// The parent of the controls that name none: the window or dialog that was made last.
TWindow* GETWNDDEFAULT();
void SETWNDDEFAULT(TWindow& oWnd);

// The window whose Activate runs the program's message loop, or null.
TWindow* WNDMAIN();
HWND GETWNDAPP();

}  // namespace ze
