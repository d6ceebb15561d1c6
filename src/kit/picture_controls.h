// The two controls that only show a picture: a bitmap of the resources, or an icon.
#pragma once

#include "kit/control.h"

namespace ze {

// Shows the bitmap at its own size, at the top left. Its window class is "TBitmap".
class TBitmap : public TControl {
public:
    struct Args {
        int nId = 0;
        std::string cResName;
        bool lTransparent = false;  // the colour of the top left pixel shows the parent
    };

    static TBitmap& ReDefine(Parent oWnd, const Args& args);

    std::string ClassName() const override { return "TBITMAP"; }
    Reply EraseBkGnd(HDC /*hDC*/) override { return true; }
    void Paint() override;

    UniqueBitmap hBitmap;
};

// Shows a large icon on the parent's background.
class TIconControl : public TControl {
public:
    struct Args {
        int nRow = 0;  // in pixels
        int nCol = 0;
        int nWidth = GetSystemMetrics(SM_CXICON);
        int nHeight = GetSystemMetrics(SM_CYICON);
        HICON hIcon = nullptr;  // not owned
    };

    static TIconControl& New(Parent oWnd, const Args& args);

    std::string ClassName() const override { return "TICON"; }

    HICON hIcon = nullptr;

protected:
    std::string WindowClass() const override { return "STATIC"; }
    void Default() override;
};

}  // namespace ze
