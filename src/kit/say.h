// TSay: a label, in the colours of its parent.
#pragma once

#include "kit/control.h"

namespace ze {

class TSay : public TControl {
public:
    struct Args {
        int nId = 0;   // for ReDefine
        int nRow = 0;  // for New, in pixels
        int nCol = 0;
        int nWidth = 100;
        int nHeight = 16;
        std::optional<std::string> cCaption;  // a fixed text, or else
        std::function<Value()> bText;         // one that Refresh asks for again
        std::shared_ptr<TFont> oFont;
    };

    static TSay& New(Parent oWnd, const Args& args);

    // Given no text, the label keeps that of the resource.
    static TSay& ReDefine(Parent oWnd, const Args& args);

    std::string ClassName() const override { return "TSAY"; }
    void Refresh(bool lErase = true) override;

protected:
    std::string WindowClass() const override { return "STATIC"; }
    void Default() override;

private:
    static std::shared_ptr<TSay> Build(Parent oWnd, const Args& args);
};

}  // namespace ze
