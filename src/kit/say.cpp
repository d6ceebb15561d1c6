/*
 * Builds labels as new windows or from a dialog's resource. The text function becomes the getter
 * of bSetGet and no setter is given, so a label only reads.
 */
#include "kit/say.h"

#include "runtime/picture.h"

namespace ze {

std::shared_ptr<TSay> TSay::Build(Parent oWnd, const Args& args) {
    auto say = Make<TSay>(oWnd, args);
    say->bSetGet.get = args.bText;
    say->TakeParentColors();
    return say;
}

TSay& TSay::New(Parent oWnd, const Args& args) {
    auto say = Build(oWnd, args);
    say->nStyle = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
    return Attach(say);
}

TSay& TSay::ReDefine(Parent oWnd, const Args& args) { return Declare(Build(oWnd, args)); }

void TSay::Default() {
    // When there is a text function as well, Refresh overwrites this caption.
    if (cCaption) SetText(*cCaption);
    Refresh();
}

void TSay::Refresh(bool lErase) {
    if (bSetGet) SetText(ToText(VarGet()));
    TControl::Refresh(lErase);
}

}  // namespace ze
