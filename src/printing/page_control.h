// TMetaFile: the control in which the preview shows one recorded page, or a part of it.
#pragma once

#include "kit/control.h"
#include "printing/page_picture.h"

namespace ze {

class TMetaFile : public TControl {
public:
    struct Args {
        int nRow = 0;
        int nCol = 0;
        int nWidth = 200;
        int nHeight = 200;
        std::string cFile;
        int nLogWidth = 1;
        int nLogHeight = 1;
    };

    static TMetaFile& New(Parent oWnd, const Args& args);

    // Does not repaint. A file that cannot be read leaves `hMeta` empty and the page white.
    void SetFile(const std::string& cFile) { hMeta = WMF2EMF(cFile); }

    bool End() override;
    std::string ClassName() const override { return "TMETAFILE"; }
    void Paint() override;
    Reply EraseBkGnd(HDC /*hDC*/) override { return true; }

    PageView view;
    UniqueEnhMetaFile hMeta;
};

}  // namespace ze
