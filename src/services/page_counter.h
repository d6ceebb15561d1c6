// The box that shows a printer and a page number, for a print job and for the wait popup.
#pragma once

#include "controls/dialog.h"
#include "kit/button.h"
#include "kit/say.h"

namespace ze {

struct PageCounter {
    std::shared_ptr<TDialog> dialog;
    TSay& number;
    TButton& cancel;
};

// Not yet activated. The caller says what the number is, and what the button does.
PageCounter NewPageCounter(const std::string& cCaption);

}  // namespace ze
