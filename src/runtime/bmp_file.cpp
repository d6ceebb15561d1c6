#include "runtime/bmp_file.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace ze {
namespace {

constexpr uint64_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kHeaderWithMasks = 52;  // the later headers hold the masks themselves
constexpr uint64_t kMasksSize = 12;

// What devices take: the size of an image is a signed 32-bit number.
constexpr uint64_t kLargestImage = std::numeric_limits<int32_t>::max();

enum Compression : uint32_t { kNone = 0, kRuns8 = 1, kRuns4 = 2, kBitFields = 3 };

// Little-endian numbers at offsets that the caller has checked.
uint32_t Word(std::string_view bytes, size_t at) {
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
}

uint32_t Dword(std::string_view bytes, size_t at) {
    return Word(bytes, at) | Word(bytes, at + 2) << 16;
}

// Whether the file holds `count` bytes from `offset` on.
bool Holds(std::string_view file, uint64_t offset, uint64_t count) {
    return offset <= file.size() && count <= file.size() - offset;
}

bool IsRun(uint32_t mask) {
    return mask != 0 && std::has_single_bit((mask >> std::countr_zero(mask)) + uint64_t{1});
}

// Red, green and blue, each one run of bits within the pixel, and apart.
bool AreMasks(const std::array<uint32_t, 3>& masks, uint16_t bits) {
    const uint64_t within = (uint64_t{1} << bits) - 1;
    const auto [red, green, blue] = masks;
    return std::ranges::all_of(masks, IsRun) && ((red | green | blue) & ~within) == 0 &&
           (red & green) == 0 && (red & blue) == 0 && (green & blue) == 0;
}

bool IsUsualLayout(const std::array<uint32_t, 3>& masks, uint16_t bits) {
    constexpr std::array<uint32_t, 3> kUsual16 = {0x7C00, 0x03E0, 0x001F};
    constexpr std::array<uint32_t, 3> kUsual32 = {0xFF0000, 0x00FF00, 0x0000FF};
    return masks == (bits == 16 ? kUsual16 : kUsual32);
}

bool IsDepth(uint16_t bits, bool oldest) {
    const bool paletted = bits == 1 || bits == 4 || bits == 8;
    return paletted || bits == 24 || (!oldest && (bits == 16 || bits == 32));
}

bool FitsCompression(uint32_t compression, uint16_t bits, bool topDown) {
    switch (compression) {
        case kNone: return true;
        case kRuns8: return bits == 8 && !topDown;
        case kRuns4: return bits == 4 && !topDown;
        case kBitFields: return bits == 16 || bits == 32;
        default: return false;
    }
}

// Unpacks runs into rows, one pixel at a time: the runs may say anything, and are clipped to the
// image. Each pair of bytes is a count and a pixel (two of 4 bits, taken in turn), or 0 and one of
// these: 0 ends the row, 1 the image, 2 moves right and up by the next two bytes, and any other
// number is a count of pixels given one by one, padded to an even number of bytes.
class Unpacker {
public:
    Unpacker(const BmpLayout& layout, std::span<uint8_t> rows) : layout_(layout), rows_(rows) {}

    bool Run() {
        const std::string_view runs = layout_.cPixels;
        size_t at = 0;
        while (y_ < layout_.nHeight) {
            if (runs.size() - at < 2) return false;
            const auto count = static_cast<uint8_t>(runs[at]);
            const auto value = static_cast<uint8_t>(runs[at + 1]);
            at += 2;
            if (count > 0) {
                for (int i = 0; i < count; ++i) Put(Pixel(value, i));
            } else if (value == 0) {
                x_ = 0;
                ++y_;
            } else if (value == 1) {
                return true;
            } else if (value == 2) {
                if (runs.size() - at < 2) return false;
                x_ += static_cast<uint8_t>(runs[at]);
                y_ += static_cast<uint8_t>(runs[at + 1]);
                at += 2;
            } else {
                const size_t bytes = eight_ ? value : (value + 1) / 2;
                const size_t padded = bytes + bytes % 2;
                if (runs.size() - at < padded) return false;
                for (int i = 0; i < value; ++i) {
                    Put(Pixel(static_cast<uint8_t>(runs[at + (eight_ ? i : i / 2)]), i));
                }
                at += padded;
            }
        }
        return true;  // past the last row: what follows is not wanted
    }

private:
    // The i-th pixel of a byte repeated, or of a byte's pixels given one by one.
    uint8_t Pixel(uint8_t byte, int i) const {
        if (eight_) return byte;
        return i % 2 == 0 ? byte >> 4 : byte & 0x0F;
    }

    void Put(uint8_t pixel) {
        if (x_ < layout_.nWidth && y_ < layout_.nHeight) {
            const auto column = static_cast<size_t>(eight_ ? x_ : x_ / 2);
            uint8_t& target = rows_[static_cast<size_t>(y_) * layout_.nStride + column];
            target =
                eight_ ? pixel : static_cast<uint8_t>(target | (x_ % 2 == 0 ? pixel << 4 : pixel));
        }
        ++x_;
    }

    const BmpLayout& layout_;
    const bool eight_ = layout_.nRunBits == 8;
    std::span<uint8_t> rows_;
    int64_t x_ = 0;
    int64_t y_ = 0;
};

}  // namespace

std::optional<BmpLayout> ReadBmpLayout(std::string_view file) {
    if (!Holds(file, 0, kFileHeaderSize + 4) || !file.starts_with("BM")) return std::nullopt;
    const uint64_t pixelsAt = Dword(file, 10);
    const uint32_t headerSize = Dword(file, 14);
    const bool oldest = headerSize == kCoreHeaderSize;
    if ((!oldest && headerSize < kInfoHeaderSize) || !Holds(file, kFileHeaderSize, headerSize)) {
        return std::nullopt;
    }

    BmpLayout layout;
    int64_t height = 0;
    uint32_t compression = kNone, imageSize = 0, colorsUsed = 0;
    if (oldest) {
        layout.nWidth = static_cast<int32_t>(Word(file, 18));
        height = Word(file, 20);
        layout.nBitCount = static_cast<uint16_t>(Word(file, 24));
    } else {
        layout.nWidth = static_cast<int32_t>(Dword(file, 18));
        height = static_cast<int32_t>(Dword(file, 22));
        layout.nBitCount = static_cast<uint16_t>(Word(file, 28));
        compression = Dword(file, 30);
        imageSize = Dword(file, 34);
        colorsUsed = Dword(file, 46);
    }
    layout.lTopDown = height < 0;
    const uint64_t rows = height < 0 ? -height : height;
    const uint16_t bits = layout.nBitCount;
    if (layout.nWidth <= 0 || rows == 0 || rows > kLargestImage || !IsDepth(bits, oldest) ||
        !FitsCompression(compression, bits, layout.lTopDown)) {
        return std::nullopt;
    }
    layout.nHeight = static_cast<int32_t>(rows);

    uint64_t tableAt = kFileHeaderSize + headerSize;
    if (compression == kBitFields) {
        const uint64_t masksAt =
            headerSize >= kHeaderWithMasks ? kFileHeaderSize + kInfoHeaderSize : tableAt;
        if (!Holds(file, masksAt, kMasksSize)) return std::nullopt;
        const std::array masks = {Dword(file, masksAt), Dword(file, masksAt + 4),
                                  Dword(file, masksAt + 8)};
        if (!AreMasks(masks, bits)) return std::nullopt;
        if (!IsUsualLayout(masks, bits)) layout.aMasks = masks;
        if (headerSize < kHeaderWithMasks) tableAt += kMasksSize;
    }

    // A depth of 16 bits and more may have a table too, which only a palette device would use.
    const uint64_t paletteSize = bits <= 8 ? uint64_t{1} << bits : 0;
    if (paletteSize > 0 && colorsUsed > paletteSize) return std::nullopt;
    const uint64_t colors = oldest ? paletteSize : (colorsUsed > 0 ? colorsUsed : paletteSize);
    const uint64_t entrySize = oldest ? 3 : 4;
    if (tableAt + colors * entrySize > pixelsAt || !Holds(file, pixelsAt, 0)) return std::nullopt;
    if (paletteSize > 0) {
        for (uint64_t i = 0; i < colors; ++i) {
            const size_t at = tableAt + i * entrySize;
            layout.aColors.push_back(Word(file, at) | static_cast<uint8_t>(file[at + 2]) << 16);
        }
    }

    const uint64_t stride = (uint64_t{static_cast<uint32_t>(layout.nWidth)} * bits + 31) / 32 * 4;
    if (stride > kLargestImage / rows) return std::nullopt;
    layout.nStride = stride;
    layout.nImageSize = stride * rows;

    uint64_t pixelsSize = file.size() - pixelsAt;
    if (compression == kRuns8 || compression == kRuns4) {
        layout.nRunBits = compression == kRuns8 ? 8 : 4;
        if (imageSize > pixelsSize) return std::nullopt;
        if (imageSize > 0) pixelsSize = imageSize;
    } else if (layout.nImageSize > pixelsSize) {
        return std::nullopt;
    } else {
        pixelsSize = layout.nImageSize;
    }
    layout.cPixels = file.substr(pixelsAt, pixelsSize);
    return layout;
}

bool ReadBmpPixels(const BmpLayout& layout, std::span<uint8_t> rows) {
    if (rows.size() != layout.nImageSize) return false;
    if (layout.nRunBits == 0) {
        if (layout.cPixels.size() != rows.size()) return false;
        std::ranges::copy(layout.cPixels, rows.begin());
        return true;
    }
    std::ranges::fill(rows, 0);
    return Unpacker(layout, rows).Run();
}

}  // namespace ze
