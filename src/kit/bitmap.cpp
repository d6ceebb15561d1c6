/*
 * Loads bitmaps, turns them into 32-bit pixels and back, and draws them through GDI. Both loaders
 * end in ReadyToBlend, which leaves the colours multiplied by their alpha, the form that ABPAINT
 * needs. DIBFROMBITMAP and BitmapFromDib are the two halves of each change to the pixels: copy
 * them out, alter them, build a new bitmap. Header describes the layout that both share with
 * DIBDRAW.
 */
#include "kit/bitmap.h"

#include <algorithm>
#include <bit>

#include "kit/drawing.h"
#include "kit/icon.h"
#include "runtime/bmp_file.h"
#include "runtime/files.h"

namespace ze {
namespace {

constexpr int kTrueColorBits = 32;

BITMAP Describe(HBITMAP hBmp) {
    // Zeroed first, so that a handle GetObjectA cannot describe yields a size and depth of 0.
    BITMAP description{};
    GetObjectA(hBmp, sizeof description, &description);
    return description;
}

SIZE SizeOf(HBITMAP hBmp) { return {NBMPWIDTH(hBmp), NBMPHEIGHT(hBmp)}; }

SIZE SizeOr(int nWidth, int nHeight, SIZE natural) {
    // One zero is enough to drop both values: 100 by 0 for a 32 by 16 bitmap gives 32 by 16, not a
    // proportional height.
    return nWidth == 0 || nHeight == 0 ? natural : SIZE{nWidth, nHeight};
}

BITMAPINFO Header(const Dib& dib) {
    return {.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                          .biWidth = dib.nWidth,
                          .biHeight = dib.nHeight,
                          .biPlanes = 1,
                          .biBitCount = kTrueColorBits,
                          .biCompression = BI_RGB,
                          // A Windows metafile records only as many bytes as this announces.
                          .biSizeImage = static_cast<DWORD>(dib.aPixels.size() * sizeof(RGBQUAD))}};
}

bool HasAlphaChannel(HBITMAP hBmp) {
    // Only a 32-bit bitmap has room for an alpha, so others are answered without copying their
    // pixels.
    const auto dib =
        Describe(hBmp).bmBitsPixel == kTrueColorBits ? DIBFROMBITMAP(hBmp) : std::nullopt;
    return dib && std::ranges::any_of(dib->aPixels, &RGBQUAD::rgbReserved);
}

// A file does not say whether its colours are already multiplied by the alpha, as blending needs
// them. A colour above its alpha proves that they are not.
UniqueBitmap ReadyToBlend(UniqueBitmap bitmap) {
    auto dib = HasAlphaChannel(bitmap.get()) ? DIBFROMBITMAP(bitmap.get()) : std::nullopt;
    const auto exceedsAlpha = [](RGBQUAD pixel) {
        return std::max({pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue}) > pixel.rgbReserved;
    };
    if (!dib || std::ranges::none_of(dib->aPixels, exceedsAlpha)) return bitmap;
    // A red of 200 under an alpha of 128 becomes 200 * 128 / 255 = 100. Doing this to colours that
    // are already multiplied would darken them, hence the test before it.
    for (RGBQUAD& pixel : dib->aPixels) {
        for (BYTE* channel : {&pixel.rgbRed, &pixel.rgbGreen, &pixel.rgbBlue}) {
            *channel = static_cast<BYTE>(*channel * pixel.rgbReserved / kOpaque);
        }
    }
    return BitmapFromDib(*dib);
}

// A device-independent bitmap of the file's own depth and colours, made from its bytes, never from
// the file itself: given a name, the system maps the file and believes all that its headers say.
UniqueBitmap FromBmpFile(std::string_view file) {
    const auto layout = ReadBmpLayout(file);
    if (!layout) return {};
    // BITMAPINFO itself has room for a single colour, so this lays out the same header with space
    // for a full table of 256.
    struct {
        BITMAPINFOHEADER header;
        DWORD colors[256];  // the masks, or the colour table
    } info{};
    info.header = {.biSize = sizeof info.header,
                   .biWidth = layout->nWidth,
                   .biHeight = layout->lTopDown ? -layout->nHeight : layout->nHeight,
                   .biPlanes = 1,
                   .biBitCount = layout->nBitCount,
                   .biCompression = layout->aMasks ? DWORD{BI_BITFIELDS} : DWORD{BI_RGB},
                   .biSizeImage = static_cast<DWORD>(layout->nImageSize),
                   .biClrUsed = static_cast<DWORD>(layout->aColors.size())};
    if (layout->aMasks) {
        std::ranges::copy(*layout->aMasks, info.colors);
    } else {
        std::ranges::copy(layout->aColors, info.colors);
    }

    void* pixels = nullptr;
    UniqueBitmap bitmap(CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info),
                                         DIB_RGB_COLORS, &pixels, nullptr, 0));
    DIBSECTION made{};
    // The rows below are written for as many bytes as the layout announces, so the section must
    // hold at least that many. For 24-bit pixels, a row of 10 takes 30 bytes padded to 32, and 5
    // rows make 160. The product is taken in 64 bits so that it cannot wrap.
    if (!bitmap || !pixels || GetObjectA(bitmap.get(), sizeof made, &made) != sizeof made ||
        uint64_t{static_cast<uint32_t>(made.dsBm.bmWidthBytes)} * made.dsBm.bmHeight <
            layout->nImageSize) {
        return {};
    }
    const std::span rows(static_cast<uint8_t*>(pixels), layout->nImageSize);
    // When the pixels cannot be read in full, the half-filled bitmap is released and the caller
    // gets a null one.
    return ReadBmpPixels(*layout, rows) ? std::move(bitmap) : UniqueBitmap();
}

RGBQUAD Greyed(RGBQUAD pixel, BYTE alpha) {
    constexpr int kLighter = 20;
    const int mean = (pixel.rgbRed + pixel.rgbGreen + pixel.rgbBlue) / 3;
    // Black stays black and other colours turn lighter, but no channel may exceed the alpha, since
    // the result is blended as multiplied colours. A mean of 120 gives 140 under an alpha of 255,
    // and 130 under an alpha of 130.
    const auto grey = static_cast<BYTE>(mean == 0 ? 0 : std::min<int>(mean + kLighter, alpha));
    return {grey, grey, grey, alpha};
}

}  // namespace

UniqueBitmap LOADBITMAP(const std::string& cResName) {
    const HANDLE image =
        LoadImageA(GETRESOURCES(), cResName.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    return ReadyToBlend(UniqueBitmap(static_cast<HBITMAP>(image)));
}

UniqueBitmap READBITMAP(const std::string& cBmpFile) {
    const auto file = MEMOREAD(cBmpFile);
    return file ? ReadyToBlend(FromBmpFile(*file)) : UniqueBitmap();
}

int NBMPWIDTH(HBITMAP hBmp) { return Describe(hBmp).bmWidth; }

int NBMPHEIGHT(HBITMAP hBmp) { return Describe(hBmp).bmHeight; }

bool HASALPHA(HBITMAP hBmp) {
    return GetDeviceCaps(ClientDc().get(), BITSPIXEL) >= kTrueColorBits && HasAlphaChannel(hBmp);
}

void PALBMPDRAW(HDC hDC, int nRow, int nCol, HBITMAP hBmp, int nWidth, int nHeight) {
    if (!hBmp) return;
    const SIZE from = SizeOf(hBmp);
    const SIZE to = SizeOr(nWidth, nHeight, from);
    // When shrinking, this mode drops rows and columns instead of combining their bits. The device
    // context belongs to the caller, so its previous mode is put back.
    const int mode = SetStretchBltMode(hDC, COLORONCOLOR);
    StretchBlt(hDC, nCol, nRow, to.cx, to.cy, BitmapDc(hBmp).get(), 0, 0, from.cx, from.cy,
               SRCCOPY);
    SetStretchBltMode(hDC, mode);
}

bool ABPAINT(HDC hDC, int nX, int nY, HBITMAP hBmp, BYTE nAlpha, int nWidth, int nHeight) {
    if (!hBmp) return false;
    const SIZE from = SizeOf(hBmp);
    const SIZE to = SizeOr(nWidth, nHeight, from);
    // AC_SRC_ALPHA makes GDI take the colours as already multiplied, and nAlpha then scales the
    // whole picture: at 128 an opaque pixel covers about half of what is beneath.
    return GdiAlphaBlend(hDC, nX, nY, to.cx, to.cy, BitmapDc(hBmp).get(), 0, 0, from.cx, from.cy,
                         {AC_SRC_OVER, 0, nAlpha, AC_SRC_ALPHA});
}

void TRANSBMP(HDC hDC, int nRow, int nCol, HBITMAP hBmp, int nWidth, int nHeight) {
    if (!hBmp) return;
    const SIZE from = SizeOf(hBmp);
    const SIZE to = SizeOr(nWidth, nHeight, from);
    // Named, because both the copy and the look at the top left pixel need it, and a bitmap can be
    // selected into only one device context at a time.
    const BitmapDc source(hBmp);
    GdiTransparentBlt(hDC, nCol, nRow, to.cx, to.cy, source.get(), 0, 0, from.cx, from.cy,
                      GetPixel(source.get(), 0, 0));
}

void DRAWGRAY(HDC hDC, HBITMAP hBmp, int nRow, int nCol) {
    auto dib = DIBFROMBITMAP(hBmp);
    if (!dib) return;
    const bool hasAlpha = HasAlphaChannel(hBmp);
    // The bottom row comes first, so the top row is the last nWidth pixels. In a picture 4 wide
    // and 3 high, the top left pixel is number 8 of 0 to 11.
    const auto topLeft = std::bit_cast<DWORD>(*(dib->aPixels.end() - dib->nWidth));
    for (RGBQUAD& pixel : dib->aPixels) {
        // The comparison covers all four bytes, so a pixel of the same colour with another alpha
        // is kept. A pixel left out becomes all zeros, which blending leaves invisible.
        const bool leftOut = std::bit_cast<DWORD>(pixel) == topLeft;
        // Without an alpha channel the fourth byte is 0 everywhere, so the pixels that stay must
        // be made opaque here for ABPAINT to show them properly.
        pixel = leftOut ? RGBQUAD{} : Greyed(pixel, hasAlpha ? pixel.rgbReserved : kOpaque);
    }
    ABPAINT(hDC, nCol, nRow, BitmapFromDib(*dib).get(), kOpaque);
}

std::optional<Dib> DIBFROMBITMAP(HBITMAP hBmp) {
    if (!hBmp) return std::nullopt;
    Dib dib{.nWidth = NBMPWIDTH(hBmp), .nHeight = NBMPHEIGHT(hBmp)};
    dib.aPixels.resize(static_cast<size_t>(dib.nWidth) * dib.nHeight);
    BITMAPINFO header = Header(dib);
    // GDI converts whatever depth the bitmap has to the 32 bits that the header asks for. The
    // bitmap must not be selected into a device context during this call.
    const int rows = GetDIBits(ClientDc().get(), hBmp, 0, dib.nHeight, dib.aPixels.data(), &header,
                               DIB_RGB_COLORS);
    if (rows == 0) return std::nullopt;
    return dib;
}

UniqueBitmap BitmapFromDib(const Dib& dib) {
    const BITMAPINFO header = Header(dib);
    void* pixels = nullptr;
    UniqueBitmap bitmap(CreateDIBSection(nullptr, &header, DIB_RGB_COLORS, &pixels, nullptr, 0));
    // The memory belongs to the bitmap and goes with it. Rows of 32-bit pixels have no padding, so
    // one copy fills them all.
    if (bitmap) std::ranges::copy(dib.aPixels, static_cast<RGBQUAD*>(pixels));
    return bitmap;
}

void DIBDRAW(HDC hDC, const Dib& dib, int nRow, int nCol, int nWidth, int nHeight, DWORD nRaster) {
    const SIZE to = SizeOr(nWidth, nHeight, {dib.nWidth, dib.nHeight});
    const BITMAPINFO header = Header(dib);
    // The default mode would darken a picture that it shrinks.
    SetStretchBltMode(hDC, COLORONCOLOR);
    // A raster operation takes no account of the alpha, so with SRCCOPY multiplied colours look as
    // they would over black.
    StretchDIBits(hDC, nCol, nRow, to.cx, to.cy, 0, 0, dib.nWidth, dib.nHeight, dib.aPixels.data(),
                  &header, DIB_RGB_COLORS, nRaster);
}

}  // namespace ze
