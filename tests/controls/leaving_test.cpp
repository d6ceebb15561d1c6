// An abandon raised while the focus moves comes out of the call that moved it.
#include "controls/get.h"
#include "fields_fixture.h"
#include "kit/button.h"

namespace ze {
namespace {

class Leaving : public FieldsTest {
protected:
    // Two fields, the first with the focus.
    TGet& OpenFields() {
        Renew();
        auto& field = TGet::ReDefine(dialog, {.nId = kEdit, .bSetGet = Bind(text)});
        TGet::ReDefine(dialog, {.nId = kOtherEdit, .bSetGet = Bind(otherText)});
        TButton::ReDefine(dialog, {.nId = kConfirm});
        Open();
        user::WaitUntil([&] { return user::Focus() == field.hWnd; }, "the focus in the field");
        return field;
    }

    TControl& Control(int nId) const { return *dialog->FindControl(nId); }

    const std::shared_ptr<TWindow> another = TWindow::New({.cCaption = "Another"});
    const std::shared_ptr<TDialog> anotherDialog = TDialog::New({.cCaption = "Another dialog"});
    Value text = "text";
    Value otherText = "other";
};

TEST_F(Leaving, AnAbandonComesOutOfTheCallThatLedToIt) {
    const struct {
        std::string call;
        bool inCheck;  // the field's content check abandons, not its leaving
        std::function<void()> run;
    } cases[] = {
        {"Hide", false, [this] { Control(kEdit).Hide(); }},
        {"Disable", false, [this] { Control(kEdit).Disable(); }},
        {"End", false, [this] { Control(kEdit).End(); }},
        {"SetFocus of the other field", false, [this] { Control(kOtherEdit).SetFocus(); }},
        {"GoNextCtrl", false, [this] { dialog->GoNextCtrl(Control(kEdit).hWnd); }},
        {"Hide of the dialog", false, [this] { dialog->Hide(); }},
        {"End of the dialog", false, [this] { dialog->End(); }},
        {"Activate of another window", false,
         [this] {
             const auto running = LoopScope();
             another->Activate();
         }},
        {"Activate of another dialog", false,
         [this] { anotherDialog->Activate({.lModal = false}); }},
        {"a click on Confirm", true,
         [this] {
             const HWND confirm = Control(kConfirm).hWnd;
             dialog->SendMsg(WM_COMMAND, MAKEWPARAM(kConfirm, BN_CLICKED),
                             reinterpret_cast<LPARAM>(confirm));
         }},
        {"the pump, once the focus has moved", true,
         [this] {
             ::SetFocus(Control(kOtherEdit).hWnd);
             SYSREFRESH();
         }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.call);
        auto& field = OpenFields();
        const auto held = field.shared_from_this();
        int abandons = 0;
        const auto abandonOnce = [&] {
            if (abandons++ == 0) throw Abandon{};
        };
        if (test.inCheck) {
            field.bValid = [&](TWindow&) {
                abandonOnce();
                return true;
            };
        } else {
            field.bLostFocus = [&](TWindow&, HWND) { abandonOnce(); };
        }

        // The call has a recovery point of its own; what follows it must throw nothing.
        const bool completed = Recover([&] {
            EXPECT_FALSE(Recover([&] {
                test.run();
                ADD_FAILURE() << "returned";
            }));
            owner->SetText("Owner");
            SYSREFRESH();
        });
        EXPECT_TRUE(completed);
        EXPECT_EQ(abandons, 1);
        field.bLostFocus = nullptr;
        field.bValid = nullptr;
        another->Hide();
        anotherDialog->End();
    }
}

}  // namespace
}  // namespace ze
