/*
 * Builds fonts from a wished size or from an existing handle; both ways end in a LOGFONTA, from
 * which the constructor creates a handle of its own.
 */
#include "kit/font.h"

#include <cstdlib>

namespace ze {

std::shared_ptr<TFont> TFont::New(const Args& args) {
    constexpr int kPointsPerInch = 72;
    // With a resolution, points become device units: -12 at 600 dots per inch gives -12 * 600 / 72
    // = -100. Without one, nHeight stays as it is.
    LOGFONTA description{
        .lfHeight = args.nHeight * args.nLogPixelY.value_or(kPointsPerInch) / kPointsPerInch,
        .lfWidth = args.nWidth,
        .lfWeight = args.lBold ? FW_BOLD : FW_NORMAL,
        .lfCharSet = ANSI_CHARSET};
    args.cFaceName.copy(description.lfFaceName, LF_FACESIZE - 1);
    return std::make_shared<TFont>(description);
}

std::shared_ptr<TFont> TFont::CopyOf(HFONT hFont) {
    LOGFONTA description{};
    GetObjectA(hFont, sizeof description, &description);
    return std::make_shared<TFont>(description);
}

int TFont::nHeight() const {
    LOGFONTA description{};
    GetObjectA(hFont(), sizeof description, &description);
    return std::abs(description.lfHeight);
}

}  // namespace ze
