// TTrayIcon: an icon in the notification area.
//
// It is a hidden window, which receives the icon's mouse messages and can own its menu:
//
//     tray->bRClicked = [&](int nRow, int nCol, int) { menu->Activate(nRow, nCol, *tray); };
#pragma once

#include "kit/window.h"

namespace ze {

class TTrayIcon : public TWindow {
public:
    // The icon shows until End, or until the object is dropped.
    static std::shared_ptr<TTrayIcon> New(std::shared_ptr<TIcon> oIcon, const std::string& cTip);
    ~TTrayIcon() override;

    std::string ClassName() const override { return "TTRAYICON"; }
    Reply HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
    Reply Destroy() override;

    // What the notification area sends; lParam is the mouse message.
    static constexpr UINT kMsgMouse = WM_APP;

private:
    void TellShell(DWORD nRequest) const;
    void RightClick();
};

}  // namespace ze
