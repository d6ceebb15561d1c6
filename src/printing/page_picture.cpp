#include "printing/page_picture.h"

#include "kit/drawing.h"

namespace ze {
namespace {

constexpr int kFrameUnitsPerMm = 100;

// Playing an enhanced metafile stretches its frame onto a rectangle, give or take a pixel. Over a
// frame this many screens wide and high, that pixel no longer shows.
constexpr int kScreensPerFrame = 16;

}  // namespace

void PageView::ApplyTo(HDC hDC) const {
    SetMapMode(hDC, MM_ANISOTROPIC);
    SetWindowOrgEx(hDC, static_cast<int>(nXOrig), static_cast<int>(nYOrig), nullptr);
    SetWindowExtEx(hDC, static_cast<int>(nWidth), static_cast<int>(nHeight), nullptr);
    SetViewportExtEx(hDC, static_cast<int>(nPixelWidth), static_cast<int>(nPixelHeight), nullptr);
}

// Not SetWinMetaFileBits, which takes the frame from the bounds of the ink: those can be a mere
// line, and are wrong for text that is placed by the current position.
UniqueEnhMetaFile WMF2EMF(const std::string& cFile) {
    const UniqueMetaFile page(GetMetaFileA(cFile.c_str()));
    if (!page) return {};
    const ClientDc screen;
    const auto frameSize = [&screen](int index) {
        return GetDeviceCaps(screen.get(), index) * kFrameUnitsPerMm * kScreensPerFrame;
    };
    const RECT frame{0, 0, frameSize(HORZSIZE), frameSize(VERTSIZE)};
    const HDC recorder = CreateEnhMetaFileA(screen.get(), nullptr, &frame, nullptr);
    PlayMetaFile(recorder, page.get());
    return UniqueEnhMetaFile(CloseEnhMetaFile(recorder));
}

void PLAYEMF(HDC hDC, HENHMETAFILE hEmf) {
    ENHMETAHEADER header{};
    if (!GetEnhMetaFileHeader(hEmf, sizeof header, &header)) return;
    const auto x = [&header](int units) {
        return MulDiv(units, header.szlDevice.cx, header.szlMillimeters.cx * kFrameUnitsPerMm);
    };
    const auto y = [&header](int units) {
        return MulDiv(units, header.szlDevice.cy, header.szlMillimeters.cy * kFrameUnitsPerMm);
    };
    const RECTL& frame = header.rclFrame;
    const RECT asRecorded{x(frame.left), y(frame.top), x(frame.right), y(frame.bottom)};
    PlayEnhMetaFile(hDC, hEmf, &asRecorded);
}

}  // namespace ze
