// TControl: the base of everything that lives inside a window or a dialog.
//
// A control class has one `Args` struct and up to two constructors. `New` makes a control at a
// position; `ReDefine` binds one to the item `nId` of a dialog resource. The parent owns the
// control, so both answer a reference:
//
//     TSay& TSay::New(Parent oWnd, const Args& args) {
//         auto say = Make<TSay>(oWnd, args);
//         say->nStyle = WS_CHILD | WS_VISIBLE;
//         return Attach(say);
//     }
#pragma once

#include <concepts>

#include "kit/set_get.h"
#include "kit/window.h"

namespace ze {

// The first argument of a control's constructors. `{}` stands for the default window.
class Parent {
public:
    Parent();
    Parent(TWindow& window) : window_(&window) {}
    template <std::derived_from<TWindow> Window>
    Parent(const std::shared_ptr<Window>& window) : window_(window.get()) {}

    TWindow& get() const { return *window_; }

private:
    TWindow* window_;
};

class TControl : public TWindow {
public:
    std::string ClassName() const override { return "TCONTROL"; }

    // From 101 to 30000, and then from 100 again.
    static int GetNewId();

    // Turns a control's notification to its parent into the kit's messages.
    static void Notify(HWND hWndCtl, int nCode);

    // A control that is left has its `bValid` asked only once the focus has arrived elsewhere,
    // since it cannot be taken back while it is moving. This asks those that are still due, and
    // answers false when one has refused and got the focus back.
    static bool CheckLeftControls();

    Value VarGet() const { return bSetGet.get ? bSetGet.get() : Value(); }
    void VarPut(const Value& value) const {
        if (bSetGet.set) bSetGet.set(value);
    }
    bool lWhen() const { return !bWhen || bWhen(); }

    // Fills the variable from the window, in a control that does not do so at every change.
    virtual void Assign() {}

    // Called by the dialog when its window initialises: binds the control to the item `nId`.
    virtual void Initiate(HWND hDlg);

    // The control's item in an in-memory dialog template.
    std::string cToChar(bool lTruePixel) const;

    virtual void Click() {}
    virtual void Change() {}
    virtual void EditUpdate() {}

    // A bar docks itself to the parent's present size.
    virtual void Adjust() {}

    // Destroys the window and leaves the parent. Unless it is handling a message, or is held
    // elsewhere, the object is gone afterwards.
    bool End() override;

    Reply HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
    Reply Destroy() override;
    Reply GotFocus(HWND hWndLost) override;
    Reply LostFocus(HWND hWndNew) override;
    Reply GetDlgCode(int nKey) override;
    Reply KeyDown(int nKey, LPARAM nKeyFlags) override;
    Reply KeyChar(int nKey, LPARAM nKeyFlags) override;

    int nId = 0;
    SetGet bSetGet;
    std::function<bool()> bWhen;           // whether the control is enabled
    std::function<bool(TControl&)> Cargo;  // whether its content may be confirmed
    bool lUpdate = false;
    bool lCancel = false;  // may be clicked, and take the focus, while a field is not valid

protected:
    // A new control of the parent, with those of the common arguments that `args` has.
    template <class Control, class ControlArgs>
    static std::shared_ptr<Control> Make(Parent oWnd, const ControlArgs& args);

    // Ends `New`: creates the window now or, if the parent has none yet, with the parent's.
    template <class Control>
    static Control& Attach(const std::shared_ptr<Control>& control) {
        control->AttachToParent();
        return *control;
    }

    // Ends `ReDefine`.
    template <class Control>
    static Control& Declare(const std::shared_ptr<Control>& control) {
        control->oWnd->DefControl(control);
        return *control;
    }

    // A control that is built on one of the system's names that class here.
    virtual std::string WindowClass() const { return ClassName(); }

    // Makes the window inside a parent that exists. Initiate does not run for it.
    void Create();

    // Sets the new window up, whether Create has made it or Initiate has found it.
    virtual void Default() {}

    // For a control that should look like a part of its parent's background.
    void TakeParentColors() { SetColor(oWnd->nClrText, oWnd->nClrPane); }

    // Passes Esc to the parent, and moves the focus for Tab. False for every other key.
    bool Navigate(int nKey, LPARAM nKeyFlags) const;

    // Prepares the context for a system control's drawing, and answers its background brush.
    virtual Reply Colors(HDC hDC);

    // Fills the client area of `hDC` with what the parent would show there.
    void PaintParentBack() const;

private:
    struct Shape {
        RECT pixels;  // both edges included
        DWORD style;
    };

    Shape ExchangeShape(const Shape& shape);
    void AttachToParent();
    void TakeOverWindow();
    void LeaveFor(HWND hWndNew);
    void PressDefaultButton() const;

    // While a dialog's item is bound, the fields describe its window. This is what they said
    // before, and what the dialog's next template must be made from.
    std::optional<Shape> defined_;
};

template <class Control, class ControlArgs>
std::shared_ptr<Control> TControl::Make(Parent oWnd, const ControlArgs& args) {
    auto control = std::make_shared<Control>();
    TControl& base = *control;
    base.oWnd = &oWnd.get();
    if constexpr (requires { args.nRow, args.nCol, args.nWidth, args.nHeight; }) {
        base.Move(args.nRow, args.nCol, args.nWidth, args.nHeight);
    }
    if constexpr (requires { args.nClrFore, args.nClrBack; }) {
        base.SetColor(args.nClrFore, args.nClrBack);
    }
#define ZE_TAKE(field) \
    if constexpr (requires { args.field; }) base.field = args.field
    ZE_TAKE(nId);
    ZE_TAKE(bSetGet);
    ZE_TAKE(bWhen);
    ZE_TAKE(bValid);
    ZE_TAKE(cCaption);
    ZE_TAKE(cMsg);
    ZE_TAKE(cToolTip);
    ZE_TAKE(oFont);
    ZE_TAKE(oCursor);
    ZE_TAKE(nHelpId);
    ZE_TAKE(lUpdate);
#undef ZE_TAKE
    return control;
}

}  // namespace ze
