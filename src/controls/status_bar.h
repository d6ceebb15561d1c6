// TMsgBar: the status bar along the bottom of a window, with a message on the left and items, such
// as the clock, on the right.
#pragma once

#include "controls/status_item.h"
#include "kit/control.h"
#include "kit/timer.h"

namespace ze {

class TMsgBar : public TControl {
public:
    struct Args {
        std::string cMsg;  // the first message, and the default one
        bool lCentered = false;
        bool lClock = false;
        bool lDate = false;
        bool lKbd = false;
        COLORREF nClrFore = GetSysColor(COLOR_WINDOWTEXT);
        COLORREF nClrBack = GetSysColor(COLOR_WINDOW);
        std::shared_ptr<TFont> oFont = TFont::New({});
        bool lInset = true;
        bool l2007 = false;
        bool l2010 = false;
    };

    // The parent's window must exist. The bar becomes its `oMsgBar`.
    static TMsgBar& New(Parent oWnd, const Args& args);

    // Each appends its items.
    void ClockOn();
    void DateOn();
    void KeybOn();
    TMsgItem& AddItem(std::unique_ptr<TMsgItem> oItem);

    // Starts the timer of the timed items, once.
    void CheckTimer();
    void TimerEval();

    // What shows of the bar: the window has one more row, below the parent's edge.
    int nHeight() const override { return height_; }

    std::string ClassName() const override { return "TMSGBAR"; }
    void Adjust() override;
    void SetMsg(const std::string& cText) override;
    void Paint() override;
    void PaintBar(int /*nLeft*/, int /*nWidth*/) const {}  // Paint has covered the whole bar
    Reply HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
    Reply EraseBkGnd(HDC /*hDC*/) override { return true; }
    Reply Destroy() override;
    Reply MouseMove(int nRow, int nCol, int nKeyFlags) override;
    Reply LButtonDown(int nRow, int nCol, int nKeyFlags) override;

    static constexpr int kTextInset = 4;

    bool lCentered = false;  // only kept: the message is always aligned to the left

    // How the items look. With none of the three newer looks, `lInset` gives each a sunken box.
    bool lInset = true;
    bool l2007 = false;
    bool l2010 = false;
    static constexpr bool l2015 = false;
    bool lLeft = false;   // they stand at the left end
    bool lBorder = true;  // a separator before each

    std::string cMsgDef;  // shown while `cMsg` is blank
    std::vector<std::unique_ptr<TMsgItem>> aItems;
    std::optional<TTimer> oTimer;

private:
    void Dock(int nOverhang);
    RECT MessageArea() const;
    void AddTimeItem(std::function<std::string()> bMsg);
    const TMsgItem* ActionItemAt(int nRow, int nCol) const;

    int height_ = 0;
    bool overAction_ = false;
};

// The bar that was made last, or null.
TMsgBar* GETMSGBARDEFAULT();

}  // namespace ze
