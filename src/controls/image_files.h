// Image files in the formats that the system knows: loading, converting and painting them.
#pragma once

#include <string>

#include "kit/bitmap.h"

namespace ze {

// Null when the file is missing or cannot be decoded.
UniqueBitmap LOADIMG(const std::string& cFile);

// The target's extension chooses the format: BMP, JPG, GIF, TIF or PNG, or the beginning of one of
// these. No extension means BMP. Answers whether the target was written.
bool SAVEIMG(const std::string& cSource, const std::string& cTarget);

// Blends a bitmap that has alpha, and copies any other. Without a size, at the bitmap's own.
void PAINTIMG(HDC hDC, HBITMAP hBmp, int nRow, int nCol, int nWidth = 0, int nHeight = 0);

}  // namespace ze
