/*
 * Builds BMP files in memory and checks what ReadBmpLayout and ReadBmpPixels make of them. A test
 * starts from a BmpParts description, which BmpBytes turns into bytes; damage is done either to
 * the description or to the finished bytes. Rows joins the two readers: the layout sizes the
 * buffer, and the pixels are then unpacked into it, so a refusal by either one ends in an unset
 * result. Tests of headers alone stop at the layout.
 */
#include "runtime/bmp_file.h"

#include <gmock/gmock.h>

#include <limits>

#include "support/bmp_bytes.h"

namespace ze {
namespace {

using namespace std::string_literals;

// The rows of a file, unpacked; unset when it is refused.
std::optional<std::string> Rows(std::string_view file) {
    // The layout refuses bad headers, while damage inside the runs shows only when the pixels are
    // unpacked, so both answers have to be checked.
    const auto layout = ReadBmpLayout(file);
    if (!layout) return std::nullopt;
    // The filler is not zero, so a byte that the reader leaves unwritten differs from the zeros
    // expected for padding and skipped pixels.
    std::string rows(layout->nImageSize, '\x55');
    const std::span bytes(reinterpret_cast<uint8_t*>(rows.data()), rows.size());
    if (!ReadBmpPixels(*layout, bytes)) return std::nullopt;
    return rows;
}

const std::vector<uint32_t> kFourColors = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};

TEST(BmpFile, ReadsEachKindWithItsLayout) {
    for (const SoundBmp& sound : SoundBmps()) {
        SCOPED_TRACE(sound.name);
        const std::string file = BmpBytes(sound.parts);
        EXPECT_EQ(Rows(file), sound.rows);
        const auto layout = ReadBmpLayout(file);
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->nWidth, sound.parts.width);
        // A negative height in the file means rows stored from the top; the layout splits it into
        // a positive height and the flag lTopDown.
        EXPECT_EQ(layout->nHeight, std::abs(sound.parts.height));
        EXPECT_EQ(layout->lTopDown, sound.parts.height < 0);
        EXPECT_EQ(layout->nBitCount, sound.parts.bits);
        EXPECT_EQ(layout->aColors, sound.parts.colors);
    }
    const auto masks = [](const BmpParts& parts) { return ReadBmpLayout(BmpBytes(parts))->aMasks; };
    EXPECT_EQ(masks(SoundBmpNamed("32 bits top down, alpha in the masks").parts), std::nullopt);
    // The masks take the top five, the middle six and the low five bits, which together fill the
    // 16 bits of a pixel.
    EXPECT_THAT(masks(SoundBmpNamed("16 bits in 5, 6 and 5").parts),
                testing::Optional(testing::ElementsAre(0xF800, 0x7E0, 0x1F)));
}

// Wherever a download stops, what it leaves is refused, unless all of the image is there. Runs
// need not give their length, and then only they tell where they stop.
TEST(BmpFile, AFileCutShortIsRefusedUnlessItsImageIsWhole) {
    std::vector<SoundBmp> sounds = SoundBmps();
    // The loop walks a separate call's result, not the vector it appends to, because push_back may
    // move the elements that a reference points at.
    for (const SoundBmp& sound : SoundBmps()) {
        if (sound.parts.compression != 1 && sound.parts.compression != 2) continue;
        sounds.push_back(sound);
        // A zero image size states no length, so the reader has to find the end of the runs from
        // the runs themselves.
        sounds.back().parts.imageSize = 0;
    }
    for (const SoundBmp& sound : sounds) {
        const std::string file = BmpBytes(sound.parts);
        // Each length from nothing to one byte short is tried. A cut may still leave a whole
        // image, so rows are accepted, but they must then equal those of the full file.
        for (size_t size = 0; size < file.size(); ++size) {
            const auto rows = Rows(std::string_view(file).substr(0, size));
            if (rows) EXPECT_EQ(*rows, sound.rows) << sound.name << " cut to " << size;
        }
    }
    const SoundBmp& eight = SoundBmpNamed("runs of 8 bits");
    BmpParts unsized = eight.parts;
    unsized.imageSize = 0;
    const std::string runs = BmpBytes(unsized);
    // Without a stated length, losing the two bytes of the end mark costs no pixels. One byte more
    // breaks the last pair of the runs, and the file is refused.
    EXPECT_EQ(Rows(runs.substr(0, runs.size() - 2)), eight.rows) << "all but the end's mark";
    EXPECT_FALSE(Rows(runs.substr(0, runs.size() - 3)));
    // The cut is the same as the one accepted above, but here the header states a length that now
    // reaches past the end of the file.
    EXPECT_FALSE(Rows(BmpBytes(eight.parts).substr(0, runs.size() - 2))) << "a length too long";
}

TEST(BmpFile, AHeaderThatStatesWhatIsNotThereIsRefused) {
    // Four colours of four bytes follow headers of 14 and 40 bytes, so the pixels start at 70 and
    // the file ends at 74. That is why a start of 75 lies past the end and one of 60 inside the
    // colour table.
    const BmpParts colors = {.bits = 8, .colors = kFourColors, .pixels = "\1\0\0\0"s};
    const BmpParts runs = SoundBmpNamed("runs of 8 bits").parts;
    const BmpParts fields = SoundBmpNamed("16 bits in 5, 6 and 5").parts;
    // The parts are taken by value, so a change made for one case does not leak into the next.
    const auto with = [](BmpParts parts, auto change) {
        change(parts);
        return BmpBytes(parts);
    };
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    // Several numbers are picked to overflow or to miss by little. 0x40000000 colours of four
    // bytes are 2^32 bytes, which is 0 in 32 bits. 30,000 by 30,000 pixels need over 100 million
    // bytes even at one bit each. Mask 0xFE0 shares bit 11 with 0xF800, 0x15 is 10101 in binary
    // and so has gaps, and 0x1F0000 starts at bit 16, just above a pixel of 16 bits.
    const std::pair<const char*, std::string> cases[] = {
        {"no mark", "XY" + BmpBytes({.pixels = "\0\0\0\0"s}).substr(2)},
        {"no header", "BM"s + std::string(12, '\0')},
        {"no width", BmpBytes({.width = 0})},
        {"a width below 0", BmpBytes({.width = -1, .pixels = std::string(4, '\0')})},
        {"no height", BmpBytes({.height = 0})},
        {"the lowest height", BmpBytes({.height = std::numeric_limits<int32_t>::min()})},
        {"2 bits", with(colors, [](BmpParts& p) { p.bits = 2; })},
        {"0 bits", with(colors, [](BmpParts& p) { p.bits = 0; })},
        {"a header of 13 bytes", with(colors, [](BmpParts& p) { p.headerSize = 13; })},
        {"a header longer than the file", BmpBytes(colors).replace(14, 2, "\xE8\x03")},
        {"the oldest header with 32 bits",
         BmpBytes({.bits = 32, .headerSize = 12, .pixels = std::string(4, '\0')})},
        {"30,000 by 30,000 in 16 bytes",
         BmpBytes({.width = 30'000, .height = 30'000, .pixels = std::string(16, '\x11')})},
        {"a row too wide to count",
         BmpBytes({.width = kMost, .height = 2, .bits = 32, .pixels = std::string(16, '\0')})},
        {"pixels past the end", with(colors, [](BmpParts& p) { p.pixelsAt = 75; })},
        {"pixels inside the colour table", with(colors, [](BmpParts& p) { p.pixelsAt = 60; })},
        {"more colours than 8 bits have", with(colors, [](BmpParts& p) { p.colorsUsed = 257; })},
        {"a table past the end", BmpBytes({.pixels = "\0\0\0\0"s, .colorsUsed = 0x40000000})},
        {"runs of 24 bits", with(runs, [](BmpParts& p) { p.bits = 24; })},
        {"runs of 4 bits in 8", with(runs, [](BmpParts& p) { p.compression = 2; })},
        {"runs top down", with(runs, [](BmpParts& p) { p.height = -3; })},
        {"runs longer than the file", with(runs, [](BmpParts& p) { p.imageSize = 100; })},
        {"JPEG inside", with(colors, [](BmpParts& p) { p.compression = 4; })},
        {"PNG inside", with(colors, [](BmpParts& p) { p.compression = 5; })},
        {"masks of 24 bits", with(fields, [](BmpParts& p) { p.bits = 24; })},
        {"no masks", with(fields,
                          [](BmpParts& p) {
                              p.masks = {};
                              // The start moves back to 14 + 40 = 54, directly behind the headers,
                              // so no room is left where masks could be read.
                              p.pixelsAt = 54;
                          })},
        {"an empty mask", with(fields, [](BmpParts& p) { p.masks[1] = 0; })},
        {"masks that overlap", with(fields, [](BmpParts& p) { p.masks[1] = 0xFE0; })},
        {"a mask in two parts", with(fields, [](BmpParts& p) { p.masks[2] = 0x15; })},
        {"a mask past the pixel", with(fields, [](BmpParts& p) { p.masks[0] = 0x1F0000; })},
    };
    // Only the layout is asked, so these refusals have to come before a caller makes a buffer of
    // the stated size.
    for (const auto& [name, file] : cases) EXPECT_FALSE(ReadBmpLayout(file)) << name;
}

TEST(BmpFile, DamagedRunsAreRefused) {
    // The pixels are replaced but the geometry stays: three rows of five pixels, each padded to 8
    // bytes, 24 in all. A run of 255 therefore keeps five pixels of its row.
    const auto runs = [](std::string pixels) {
        BmpParts parts = SoundBmpNamed("runs of 8 bits").parts;
        parts.pixels = std::move(pixels);
        return Rows(BmpBytes(parts));
    };
    // A zero byte starts an escape. In the second case 0 and 7 promise seven single pixels and two
    // follow; in the third 0 and 2 announce a move, which needs two bytes and gets one.
    const std::pair<const char*, std::string> cases[] = {
        {"no end, and rows missing", "\3\1\0\0\3\1"s},
        {"pixels one by one past the end", "\0\7\1\2"s},
        {"a move past the end", "\0\2\1"s},
        {"half a pair", "\3"s},
    };
    for (const auto& [name, pixels] : cases) EXPECT_EQ(runs(pixels), std::nullopt) << name;

    // Moves and runs beyond the edges lose only what is outside.
    EXPECT_EQ(runs("\xFF\2\0\2\xFF\xFF"s), "\2\2\2\2\2\0\0\0"s + std::string(16, '\0'));
    // Four row ends meet three rows, and the surplus one does no harm. The zeros also show that
    // pixels no run mentions are cleared, since Rows filled the buffer with another value.
    EXPECT_EQ(runs("\0\0\0\0\0\0\0\0"s), std::string(24, '\0')) << "a row's end after the last";
}

}  // namespace
}  // namespace ze
