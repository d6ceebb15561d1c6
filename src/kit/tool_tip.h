// The tip of one window, shown by the system once the mouse has rested on it.
#pragma once

#include <string>

#include "win32/handle.h"

namespace ze {

class ToolTip {
public:
    // To be called at every mouse move over the window.
    void Show(HWND hWnd, const std::string& text);
    void Hide() const;

private:
    UniqueWindow tip_;
    std::string text_;
};

}  // namespace ze
