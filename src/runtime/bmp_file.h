// BMP files read from memory. Every size, offset and count that a file states is checked against
// the bytes that it holds, so that a damaged file is refused and never read beyond its end.
//
//     file header   "BM", 14 bytes, with the offset of the pixels
//     info header   12 bytes (the oldest kind) or 40 and more, with the size and the depth
//     masks         of red, green and blue, after a header of 40 bytes that asks for them
//     colour table  up to 2^depth entries of 4 bytes (3 after a header of 12)
//     pixels        rows bottom up (or top down for a negative height), each padded to 4 bytes;
//                   or compressed by runs, 8 or 4 bits a pixel
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace ze {

struct BmpLayout {
    int32_t nWidth = 0;
    int32_t nHeight = 0;     // the number of rows, above 0 whichever way they go
    bool lTopDown = false;   // the first row of the pixels is the top one
    uint16_t nBitCount = 0;  // 1, 4, 8, 16, 24 or 32
    // Red, green and blue. Unset where the depth's usual layout applies: 5 bits each for 16, and
    // a byte each for 32, with the top byte free for an alpha.
    std::optional<std::array<uint32_t, 3>> aMasks;
    std::vector<uint32_t> aColors;  // 0x00RRGGBB; the palette of a depth up to 8, else empty
    size_t nStride = 0;             // the bytes of a row once unpacked, a multiple of 4
    size_t nImageSize = 0;          // nStride times nHeight, below 2^31, as a device takes it

    // Where the pixels lie, within the file that was read.
    std::string_view cPixels;
    int nRunBits = 0;  // 8 or 4 when the pixels are compressed by runs, else 0
};

// Unset when the bytes are not a BMP file, or when the file states more than it holds.
std::optional<BmpLayout> ReadBmpLayout(std::string_view file);

// Fills `rows` (nImageSize bytes) with the pixels of the layout's file, unpacked, in the order in
// which they lie there. Pixels that compressed runs leave out are 0. False when the runs are
// damaged or stop before the last row, and then what `rows` holds is of no use.
bool ReadBmpPixels(const BmpLayout& layout, std::span<uint8_t> rows);

}  // namespace ze
