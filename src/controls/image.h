// TImage: an item of a dialog resource that shows an image file. Its window class is "TImage".
#pragma once

#include "controls/image_files.h"
#include "kit/control.h"

namespace ze {

class TImage : public TControl {
public:
    struct Args {
        int nId = 0;
        std::string cImgFile;
        MouseAction bLClicked;
        MouseAction bRClicked;
        bool lAdjust = false;
        std::shared_ptr<TCursor> oCursor;
        std::function<bool()> bWhen;
        WindowCheck bValid;
    };

    static TImage& ReDefine(Parent oWnd, const Args& args);

    // Shows another file from the next paint on; `cImgFile` stays. An empty name does nothing.
    void LoadImage(const std::string& cFile);

    // Converts the file `cImgFile`, whatever is being shown.
    bool SaveImage(const std::string& cTarget) const { return SAVEIMG(cImgFile, cTarget); }

    std::string ClassName() const override { return "TIMAGE"; }
    Reply EraseBkGnd(HDC /*hDC*/) override { return true; }
    void Paint() override;
    bool End() override;

    std::string cImgFile;
    UniqueBitmap hImg;     // null when the file could not be loaded
    bool lAdjust = false;  // stretches the image over the control
};

}  // namespace ze
