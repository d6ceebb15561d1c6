#include "services/page_counter.h"

#include "kit/picture_controls.h"
#include "services/close_check.h"

namespace ze {

PageCounter NewPageCounter(const std::string& cCaption) {
    constexpr int kPicture = 101, kPageNumber = 102, kCancel = 201;

    const auto dialog = NewPlainDialog({.cCaption = cCaption, .cResName = "PRINTDLG"});
    TBitmap::ReDefine(dialog, {.nId = kPicture, .cResName = "PRINT", .lTransparent = true});
    return {dialog, TSay::ReDefine(dialog, {.nId = kPageNumber}),
            TButton::ReDefine(dialog, {.nId = kCancel})};
}

}  // namespace ze
