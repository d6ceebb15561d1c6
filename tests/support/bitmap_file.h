// BMP files for tests, written without the code under test.
#pragma once

#include <functional>
#include <string>

#include "kit/drawing.h"
#include "runtime/files.h"

namespace ze {

inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kGreen = RGB(0, 255, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);

// With 32 bits, the high byte of a colour is its alpha.
inline void WriteBitmapFile(const std::string& name, SIZE size, WORD bits,
                            const std::function<COLORREF(int x, int y)>& colorAt) {
    std::string rows;
    for (int y = size.cy - 1; y >= 0; --y) {
        for (int x = 0; x < size.cx; ++x) {
            const COLORREF color = colorAt(x, y);
            for (const int shift : {16, 8, 0}) rows += static_cast<char>(color >> shift);
            if (bits == 32) rows += static_cast<char>(color >> 24);
        }
        while (rows.size() % 4 != 0) rows += '\0';
    }
    const BITMAPINFOHEADER info{sizeof info, size.cx, size.cy, 1, bits};
    constexpr DWORD kHeaders = sizeof(BITMAPFILEHEADER) + sizeof info;
    const BITMAPFILEHEADER file{MAKEWORD('B', 'M'), kHeaders + static_cast<DWORD>(rows.size()), 0,
                                0, kHeaders};
    const auto bytes = [](const auto& header) {
        return std::string(reinterpret_cast<const char*>(&header), sizeof header);
    };
    MEMOWRIT(name, bytes(file) + bytes(info) + rows);
}

// All of one colour but for the top left pixel, which is green.
inline void WriteKeyedBitmap(const std::string& name, SIZE size, COLORREF color) {
    WriteBitmapFile(name, size, 24, [=](int x, int y) { return x + y == 0 ? kGreen : color; });
}

}  // namespace ze
