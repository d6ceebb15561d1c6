// Any bytes are refused, or give a layout that lies within them and pixels that fill the image.

#include <cstdlib>
#include <string>

#include "runtime/bmp_file.h"

extern "C" int LLVMFuzzerTestOneInput(const char* bytes, size_t size) {
    using namespace ze;
    const std::string_view file{bytes, size};
    const auto layout = ReadBmpLayout(file);
    if (!layout) return 0;
    const bool within = layout->cPixels.data() >= file.data() &&
                        layout->cPixels.data() + layout->cPixels.size() <= file.data() + size;
    const uint64_t rowBits = uint64_t{static_cast<uint32_t>(layout->nWidth)} * layout->nBitCount;
    if (!within || layout->nHeight <= 0 || layout->nStride % 4 != 0 ||
        layout->nStride * 8 < rowBits || layout->nImageSize != layout->nStride * layout->nHeight ||
        (layout->nRunBits == 0 && layout->cPixels.size() != layout->nImageSize)) {
        std::abort();
    }

    // A few bytes of runs may ask for a vast image, which a device would refuse to make.
    constexpr size_t kLargest = size_t{1} << 20;
    if (layout->nImageSize > kLargest) return 0;
    std::string rows(layout->nImageSize, '\0');
    ReadBmpPixels(*layout, {reinterpret_cast<uint8_t*>(rows.data()), rows.size()});
    return 0;
}
