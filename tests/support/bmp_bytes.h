// BMP files put together byte by byte, without the code under test, so that a test can make them
// whole, cut short or lying. Every field is written as given, true or not.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ze {

struct BmpParts {
    int32_t width = 1;
    int32_t height = 1;
    uint16_t bits = 24;
    uint32_t compression = 0;
    uint32_t headerSize = 40;      // 12 for the oldest kind; 124 puts the masks in the header
    std::vector<uint32_t> masks;   // red, green, blue and, in a header of 124, alpha
    std::vector<uint32_t> colors;  // 0x00RRGGBB
    std::string pixels;            // as they lie in the file
    // By default, the true ones. The pixels follow the colour table wherever these say they are.
    std::optional<uint32_t> colorsUsed;
    std::optional<uint32_t> imageSize;
    std::optional<uint32_t> pixelsAt;
};

inline std::string BmpBytes(const BmpParts& parts) {
    std::string bytes;
    const auto put = [&bytes](uint64_t value, int size) {
        for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
    };
    const bool oldest = parts.headerSize == 12;
    const bool masksInHeader = parts.headerSize >= 52;
    const uint64_t masksAfter = masksInHeader ? 0 : parts.masks.size() * 4;
    const uint64_t table = parts.colors.size() * (oldest ? 3 : 4);
    const uint64_t pixelsAt = parts.pixelsAt.value_or(14 + parts.headerSize + masksAfter + table);

    bytes += "BM";
    put(pixelsAt + parts.pixels.size(), 4);
    put(0, 4);
    put(pixelsAt, 4);
    put(parts.headerSize, 4);
    if (oldest) {
        put(parts.width, 2);
        put(parts.height, 2);
        put(1, 2);
        put(parts.bits, 2);
    } else {
        put(static_cast<uint32_t>(parts.width), 4);
        put(static_cast<uint32_t>(parts.height), 4);
        put(1, 2);
        put(parts.bits, 2);
        put(parts.compression, 4);
        put(parts.imageSize.value_or(
                parts.compression == 1 || parts.compression == 2 ? parts.pixels.size() : 0),
            4);
        put(2835, 4);  // 72 dots an inch
        put(2835, 4);
        put(parts.colorsUsed.value_or(parts.colors.size()), 4);
        put(0, 4);
        if (masksInHeader) {
            for (size_t i = 0; i < 4; ++i) put(i < parts.masks.size() ? parts.masks[i] : 0, 4);
        }
        bytes.resize(14 + parts.headerSize, '\0');
    }
    if (!masksInHeader) {
        for (const uint32_t mask : parts.masks) put(mask, 4);
    }
    for (const uint32_t color : parts.colors) put(color, oldest ? 3 : 4);
    return bytes + parts.pixels;
}

struct SoundBmp {
    const char* name;
    BmpParts parts;
    std::string rows;  // the pixels unpacked, as they lie in memory
};

// One file of each kind that the system reads, small, and true in every field.
inline const std::vector<SoundBmp>& SoundBmps() {
    using namespace std::string_literals;
    const std::vector<uint32_t> four = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    static const std::vector<SoundBmp> samples = {
        {"24 bits",
         {.width = 3,
          .height = 2,
          .pixels = "\xFF\0\0\0\xFF\0\0\0\xFF\0\0\0\0\0\xFF\xFF\xFF\xFF\0\0\0\0\0\0"s},
         "\xFF\0\0\0\xFF\0\0\0\xFF\0\0\0\0\0\xFF\xFF\xFF\xFF\0\0\0\0\0\0"s},
        // The colours multiplied by the alpha already, as blending wants them.
        {"32 bits with alpha",
         {.width = 2, .height = 1, .bits = 32, .pixels = "\x40\0\0\x80\0\0\0\0"s},
         "\x40\0\0\x80\0\0\0\0"s},
        {"32 bits top down, alpha in the masks",
         {.width = 1,
          .height = -2,
          .bits = 32,
          .compression = 3,
          .headerSize = 124,
          .masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000},
          .pixels = "\1\2\3\x80\4\5\6\xFF"s},
         "\1\2\3\x80\4\5\6\xFF"s},
        {"16 bits",
         {.width = 2, .height = 1, .bits = 16, .pixels = "\x1F\0\xE0\x03"s},
         "\x1F\0\xE0\x03"s},
        {"16 bits in 5, 6 and 5",
         {.width = 2,
          .height = 1,
          .bits = 16,
          .compression = 3,
          .masks = {0xF800, 0x7E0, 0x1F},
          .pixels = "\x1F\0\0\xF8"s},
         "\x1F\0\0\xF8"s},
        {"8 bits",
         {.width = 3, .height = 1, .bits = 8, .colors = four, .pixels = "\1\2\3\0"s},
         "\1\2\3\0"s},
        {"4 bits",
         {.width = 3, .height = 1, .bits = 4, .colors = four, .pixels = "\x12\x30\0\0"s},
         "\x12\x30\0\0"s},
        {"monochrome",
         {.width = 5,
          .height = 3,
          .bits = 1,
          .colors = {0, 0xFFFFFF},
          .pixels = "\xF8\0\0\0\x40\0\0\0\xA8\0\0\0"s},
         "\xF8\0\0\0\x40\0\0\0\xA8\0\0\0"s},
        {"the oldest header",
         {.width = 2,
          .height = 1,
          .bits = 8,
          .headerSize = 12,
          .colors = std::vector<uint32_t>(256, 0x123456),
          .pixels = "\x01\xFF\0\0"s},
         "\x01\xFF\0\0"s},
        // A run, a row's end; pixels one by one and their pad, a move, a run cut by the edge, the
        // row's end and the image's.
        {"runs of 8 bits",
         {.width = 5,
          .height = 3,
          .bits = 8,
          .compression = 1,
          .colors = four,
          .pixels = "\3\1\0\0"
                    "\0\3\2\3\1\0\0\2\1\1\2\3\0\0\0\1"s},
         "\1\1\1\0\0\0\0\0\2\3\1\0\0\0\0\0\0\0\0\0\3\0\0\0"s},
        {"runs of 4 bits",
         {.width = 5,
          .height = 2,
          .bits = 4,
          .compression = 2,
          .colors = four,
          .pixels = "\5\x12\0\0\0\3\x34\x50\0\1"s},
         "\x12\x12\x10\0\x34\x50\0\0"s},
    };
    return samples;
}

inline const SoundBmp& SoundBmpNamed(std::string_view name) {
    for (const auto& sample : SoundBmps()) {
        if (sample.name == name) return sample;
    }
    throw std::invalid_argument(std::string(name));
}

}  // namespace ze
