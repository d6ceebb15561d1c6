// TMsgBox: the window of the wait popup. Programs reach it through POPMSG.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/scope.h"
#include "services/messages.h"

namespace ze {

class TDialog;
class TProgress;

class TMsgBox : Pinned {
public:
    // Shows the popup, and disables the active window for as long as the object lives.
    static std::unique_ptr<TMsgBox> New(const WaitArgs& args);
    ~TMsgBox();
    void End();

    // The popup keeps its size.
    void SetMsg(const std::string& cText) const;
    void SetPag(int nPage) const { SetMsg(std::to_string(nPage)); }
    void SetPos(int nPos) const;  // does nothing without a bar

    std::shared_ptr<TDialog> oDlg;
    TProgress* oPrg = nullptr;
    HWND hWnd = GetActiveWindow();  // the window that waits
    int nPag = 0;
    std::optional<std::string> cFirstText;  // unset in page mode

private:
    void OpenWithText(const WaitArgs& args);
    void OpenWithPageCount();
};

}  // namespace ze
