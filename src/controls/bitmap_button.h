// TBtnBmp: a push button that shows a bitmap and a caption, in a button bar or on its own.
// Its window class is "TBTNBMP".
#pragma once

#include "kit/button_bar.h"
#include "kit/menu.h"

namespace ze {

// Blends a bitmap that has alpha; of any other, leaves out the colour of the top left pixel.
void DRAWTRANSBMP(HDC hDC, HBITMAP hBmp, int nRow, int nCol, int nWidth = 0, int nHeight = 0);

class TBtnBmp : public TBarButton {
public:
    using Action = std::function<void(TBtnBmp& self)>;
    using MenuMaker = std::function<std::shared_ptr<TMenu>()>;

    struct Args {
        int nId = 0;   // ReDefine
        int nRow = 0;  // New; in pixels
        int nCol = 0;
        int nWidth = 20;
        int nHeight = 20;
        std::string cResName;  // wins over the file
        std::string cBmpFile;
        Action bAction;
        bool lGroup = false;  // NewBar
        std::function<bool()> bWhen;
        std::string cToolTip;
        std::optional<int> nPos;  // NewBar: the slot, from 1
        std::string cCaption;
        std::shared_ptr<TFont> oFont;
        std::optional<bool> lBorder;    // by default, everywhere but on a bar
        std::shared_ptr<TMenu> oPopup;  // NewBar: either of these two adds a drop-down strip
        MenuMaker bPopup;
        std::string cLayout;  // ReDefine: "RIGHT" aligns the caption to the left
    };

    static TBtnBmp& NewBar(TBar& oBar, const Args& args);
    static TBtnBmp& New(Parent oWnd, const Args& args);
    static TBtnBmp& ReDefine(Parent oWnd, const Args& args);

    void Click() override;
    void GoUp();
    void GoDown();  // shows the second bitmap, if there is one
    void SetFile(const std::string& cFile1, const std::string& cFile2 = "");
    void FreeBitmaps();
    void Disable() override;
    void Enable() override;
    void ShowPopup();

    std::string ClassName() const override { return "TBTNBMP"; }
    void Paint() override;
    Reply EraseBkGnd(HDC /*hDC*/) override { return true; }
    Reply LButtonUp(int nRow, int nCol, int nKeyFlags) override;
    Reply MouseMove(int nRow, int nCol, int nKeyFlags) override;
    Reply MouseLeave() override;
    Reply Destroy() override;

    bool lBorder = false;
    UniqueBitmap hBitmap1;
    UniqueBitmap hBitmap2;  // the pressed look, which a bar's button never shows
    bool lMOver = false;
    bool lPressed = false;
    bool lLeft = false;
    Action bAction;
    MenuMaker bPopup;  // in place of `oPopup`: builds the menu anew for each opening

private:
    static std::shared_ptr<TBtnBmp> Prepare(Parent oWnd, const Args& args, bool lBorderByDefault);
    int StripWidth() const;

    void PaintOnBar(const TBar& oBar);
    void PaintAlone();
    void PaintBitmap(HBITMAP hBmp, int nRow, int nCol) const;
    void PaintCaption(RECT area, UINT nFormat);
    void PaintStrip() const;
};

}  // namespace ze
