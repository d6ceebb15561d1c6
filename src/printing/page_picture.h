// Recorded pages as pictures. A picture plays in the coordinates in which it was recorded, so the
// mapping of the device context alone decides where it appears and how large.
#pragma once

#include <string>

#include "win32/handle.h"

namespace ze {

struct PagePoint {
    double nRow = 0;
    double nCol = 0;
};

// A part of a page, in the page's units, and the size at which it is drawn, in the device's.
struct PageView {
    double nXOrig = 0;
    double nYOrig = 0;
    double nWidth = 1;
    double nHeight = 1;
    double nPixelWidth = 1;
    double nPixelHeight = 1;

    // Sets the context's mapping, which stays.
    void ApplyTo(HDC hDC) const;
};

// The picture in a Windows metafile; empty when the file cannot be read.
UniqueEnhMetaFile WMF2EMF(const std::string& cFile);

// Draws nothing for a null handle.
void PLAYEMF(HDC hDC, HENHMETAFILE hEmf);

inline void DELETENHMETAFILE(UniqueEnhMetaFile& hEmf) { hEmf.reset(); }

}  // namespace ze
