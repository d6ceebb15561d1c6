#include "services/stock_dialogs.h"

#include "controls/dialog.h"
#include "controls/get.h"
#include "kit/bitmap.h"
#include "kit/picture_controls.h"
#include "kit/say.h"
#include "services/close_check.h"

namespace ze {

bool MSGGET(const std::string& cTitle, const std::string& cPrompt, std::string& cValue) {
    constexpr int kPrompt = 101, kField = 102;

    // A field stores no more than its variable holds, which would be nothing.
    const bool unsized = cValue.empty();
    std::string edited = unsized ? std::string(255, ' ') : cValue;

    const auto dialog = NewPlainDialog({.cCaption = cTitle, .cResName = "MSGGET"});
    TSay::ReDefine(dialog, {.nId = kPrompt, .cCaption = cPrompt});
    TGet& field = TGet::ReDefine(dialog, {.nId = kField, .bSetGet = Bind(edited)});
    field.bChange = [&](auto&&...) { dialog->lModify = true; };
    field.cVarName = "cTemp";
    if (IsBlank(edited)) field.cCode = "";
    BindConfirmButton(*dialog);
    BindCancelButton(*dialog);

    dialog->Activate({.lCentered = true, .bValid = CloseCheck(*dialog, false), .lResize16 = true});
    if (!WasConfirmed(*dialog)) return false;
    cValue = unsized ? RTRIM(edited) : edited;
    return true;
}

void INFOS(const std::string& cName, const std::string& cVersion, const std::string& cYear) {
    constexpr int kPicture = 101, kName = 102, kVersion = 103, kYear = 104;

    const auto dialog = NewPlainDialog({.cResName = "INFOS"});
    TBitmap& logo = TBitmap::ReDefine(dialog, {.nId = kPicture, .cResName = "TORQ"});
    TSay::ReDefine(dialog, {.nId = kName, .cCaption = cName});
    TSay::ReDefine(dialog, {.nId = kVersion, .cCaption = "Versione: " + cVersion});
    TSay::ReDefine(dialog, {.nId = kYear, .cCaption = "Copyright \xA9 " + cYear});
    BindConfirmButton(*dialog);

    // The item's size depends on the font, and may be less than the picture's.
    const auto showWholeLogo = [&logo](TWindow&) {
        logo.SetSize(NBMPWIDTH(logo.hBitmap.get()), NBMPHEIGHT(logo.hBitmap.get()));
        return true;
    };
    dialog->Activate({.lCentered = true,
                      .bValid = CloseCheck(*dialog, false),
                      .bInit = showWholeLogo,
                      .lResize16 = true});
}

}  // namespace ze
