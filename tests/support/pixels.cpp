/*
 * Checks what windows show, by copying their pixels or measuring their texts. Capture copies a
 * rectangle into a bitmap, which Pixels turns into an array of colours and Screenshot saves as a
 * PNG file. CutTexts looks at no pixels: it works out the room each text needs and compares it
 * with its control.
 */
#include "support/pixels.h"

#include <algorithm>
#include <cstdlib>

#include "kit/drawing.h"
#include "kit/window_handles.h"
#include "support/user.h"
#include "win32/code_page.h"
#include "win32/gdi_plus.h"

namespace ze {
namespace {

UniqueBitmap Capture(HWND source, const RECT& area) {
    const ClientDc dc(source);
    UniqueBitmap bitmap(CreateCompatibleBitmap(dc.get(), Width(area), Height(area)));
    // The area is in the coordinates of the source, or of the screen when the source is null.
    BitBlt(BitmapDc(bitmap.get()).get(), 0, 0, Width(area), Height(area), dc.get(), area.left,
           area.top, SRCCOPY);
    return bitmap;
}

}  // namespace

Pixels::Pixels(HWND hWnd) {
    RECT area{};
    GetClientRect(hWnd, &area);
    width_ = area.right;
    colors_.resize(static_cast<size_t>(area.right) * area.bottom);
    // The negative height asks for the top row first, which at() counts on. At 32 bits a row needs
    // no padding, so the colours fill the vector without gaps.
    BITMAPINFO topDown{{sizeof(BITMAPINFOHEADER), area.right, -area.bottom, 1, 32}};
    user::OnGuiThread([&] {
        GetDIBits(ClientDc().get(), Capture(hWnd, area).get(), 0, area.bottom, colors_.data(),
                  &topDown, DIB_RGB_COLORS);
    });
    // GetDIBits puts blue in the lowest byte, a COLORREF red. Pure red arrives as 0x00FF0000 and
    // becomes 0x000000FF, equal to RGB(255, 0, 0).
    for (COLORREF& color : colors_)
        color = RGB(GetBValue(color), GetGValue(color), GetRValue(color));
}

int Pixels::Count(COLORREF color) const {
    return static_cast<int>(std::ranges::count(colors_, color));
}

std::vector<std::string> CutTexts(HWND hWnd) {
    RECT window{};
    GetClientRect(hWnd, &window);
    std::vector<std::string> cut;
    for (const HWND control : Children(hWnd)) {
        const std::string text = WindowText(control);
        if (!IsWindowVisible(control) || text.empty()) continue;
        RECT client{};
        GetClientRect(control, &client);
        RECT placed = client;
        MapWindowPoints(control, hWnd, reinterpret_cast<POINT*>(&placed), 2);

        const ClientDc dc(control);
        const auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
        const Selected selected(dc.get(), font ? font : GetStockObject(SYSTEM_FONT));
        // DT_CALCRECT starts from the control's width and lets the text grow downwards, widening
        // only for a word that cannot be broken. So two lines of 16 in a control 20 high show by
        // their height, and one long word by its width.
        RECT needed = client;
        DrawTextA(dc.get(), text.data(), static_cast<int>(text.size()), &needed,
                  DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
        RECT inside{};
        IntersectRect(&inside, &placed, &window);
        if (Height(needed) > Height(client) || Width(needed) > Width(client) ||
            !EqualRect(&inside, &placed))
            cut.push_back(text);
    }
    return cut;
}

void Screenshot(HWND hWnd, const std::string& name) {
    const char* folder = std::getenv("SCREENSHOTS");
    if (!folder) return;
    // Nothing tells when the window manager has drawn its frame.
    for (int i = 0; i < 30; ++i) user::Settle();

    constexpr CLSID kPng{0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0, 0, 0xf8, 0x1e, 0xf3, 0x2e}};
    RECT area = GETWNDRECT(hWnd);
    const RECT screen = GETWNDRECT(GetDesktopWindow());
    // Parts of the window beyond the screen's edge have no pixels to copy.
    IntersectRect(&area, &area, &screen);
    const UniqueBitmap picture = Capture(nullptr, area);
    Gdiplus::Bitmap(picture.get(), nullptr)
        .Save(ANSITOWIDE(std::string(folder) + "/" + name + ".png").c_str(), &kPng, nullptr);
}

}  // namespace ze
