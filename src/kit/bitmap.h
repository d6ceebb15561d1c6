// Loading and drawing bitmaps.
//
// A bitmap that cannot be loaded is null, and drawing a null bitmap does nothing. A width or a
// height of 0 asks for the bitmap's own size.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "win32/handle.h"

namespace ze {

inline constexpr BYTE kOpaque = 255;  // as an alpha

UniqueBitmap LOADBITMAP(const std::string& cResName);
UniqueBitmap READBITMAP(const std::string& cBmpFile);

int NBMPWIDTH(HBITMAP hBmp);
int NBMPHEIGHT(HBITMAP hBmp);

// Whether any pixel has a non-zero alpha, and the screen is deep enough to show it.
bool HASALPHA(HBITMAP hBmp);

// Draws every pixel as it is.
void PALBMPDRAW(HDC hDC, int nRow, int nCol, HBITMAP hBmp, int nWidth = 0, int nHeight = 0);

// Blends by each pixel's alpha and by `nAlpha`. Unlike the others, it takes x before y. False
// when nothing was drawn, as on a device that cannot blend.
bool ABPAINT(HDC hDC, int nX, int nY, HBITMAP hBmp, BYTE nAlpha, int nWidth = 0, int nHeight = 0);

// These two leave out the pixels that have the colour of the top left one.
void TRANSBMP(HDC hDC, int nRow, int nCol, HBITMAP hBmp, int nWidth = 0, int nHeight = 0);
void DRAWGRAY(HDC hDC, HBITMAP hBmp, int nRow, int nCol);

// A picture that belongs to no device, and so can go to a printer or into a metafile. It is in
// true colour and needs no palette.
struct Dib {
    int nWidth = 0;
    int nHeight = 0;
    std::vector<RGBQUAD> aPixels;  // the bottom row first; the colours multiplied by the alpha
};

std::optional<Dib> DIBFROMBITMAP(HBITMAP hBmp);
UniqueBitmap BitmapFromDib(const Dib& dib);
void DIBDRAW(HDC hDC, const Dib& dib, int nRow, int nCol, int nWidth = 0, int nHeight = 0,
             DWORD nRaster = SRCCOPY);

}  // namespace ze
