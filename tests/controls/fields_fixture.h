// A dialog with one of each stock control. It has an owner, so its controls ask for the keys.
#pragma once

#include "controls/dialog.h"
#include "support/window_fixture.h"

namespace ze {

class FieldsTest : public WindowTest {
protected:
    enum Id {
        kLabel = 100,
        kEdit,
        kOtherEdit,
        kDropList,
        kDropEdit,
        kRadioAll,
        kRadioOne,
        kRadioSome,
        kScrollBar,
        kConfirm = 201,
        kCancel
    };

    FieldsTest() { owner->Activate({.lModal = false}); }

    void Open() {
        dialog->Activate({.lCentered = true, .lModal = false});
        user::AwaitWindow("Fields");
    }

    // A new dialog in the place of the present one.
    void Renew() { dialog = TDialog::New({.cResName = "FIELDS", .oWnd = owner.get()}); }

    const std::shared_ptr<TDialog> owner = TDialog::New({.cCaption = "Owner"});
    std::shared_ptr<TDialog> dialog = TDialog::New({.cResName = "FIELDS", .oWnd = owner.get()});
};

}  // namespace ze
