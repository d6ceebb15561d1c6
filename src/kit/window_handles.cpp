/*
 * Answers questions about a window straight from its handle and moves it, keeping no state.
 * Positions start in screen pixels from GETWNDRECT; RectInParent converts them for
 * ShowParentThrough, and WNDCENTER works out its target from them.
 */
#include "kit/window_handles.h"

#include <algorithm>

#include "kit/drawing.h"
#include "kit/win_calls.h"
#include "runtime/text.h"

namespace ze {

std::string WindowText(HWND hWnd) {
    std::string text(win::GetWindowTextLengthA(hWnd) + 1, '\0');
    // The extra byte is for the terminating null, which the returned count leaves out, so the
    // resize cuts it off.
    text.resize(win::GetWindowTextA(hWnd, text.data(), static_cast<int>(text.size())));
    return text;
}

std::string WindowClassName(HWND hWnd) {
    char name[256];
    return UPPER(std::string_view(name, GetClassNameA(hWnd, name, sizeof name)));
}

RECT GETWNDRECT(HWND hWnd) {
    RECT rect{};
    GetWindowRect(hWnd, &rect);
    return rect;
}

RECT RectInParent(HWND hWnd) {
    RECT rect = GETWNDRECT(hWnd);
    MapWindowPoints(nullptr, GetAncestor(hWnd, GA_PARENT), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::vector<HWND> Children(HWND hWnd) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

void ShowParentThrough(HWND hWndChild, HDC hDC) {
    const RECT rect = RectInParent(hWndChild);
    // For a child at (30, 20) in its parent the origin becomes (-30, -20), so the pattern starts
    // at the parent's corner.
    SetBrushOrgEx(hDC, -rect.left, -rect.top, nullptr);
    SetBkMode(hDC, TRANSPARENT);
}

void WNDCENTER(HWND hWnd, HWND hReference) {
    MONITORINFO monitor{.cbSize = sizeof monitor};
    GetMonitorInfoA(MonitorFromWindow(hReference, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    const RECT around = hReference ? GETWNDRECT(hReference) : monitor.rcMonitor;
    const RECT rect = GETWNDRECT(hWnd);

    const LONG left = around.left + (Width(around) - Width(rect)) / 2;
    const LONG top = around.top + (Height(around) - Height(rect)) / 2;
    // The outer max wins for a window larger than the work area: 1200 wide on 0 to 1000, left goes
    // from -100 to -200, then to 0.
    win::SetWindowPos(hWnd, nullptr, std::max(work.left, std::min(left, work.right - Width(rect))),
                      std::max(work.top, std::min(top, work.bottom - Height(rect))), 0, 0,
                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace ze
