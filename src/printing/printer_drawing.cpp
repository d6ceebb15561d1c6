// What a job can draw on its page.
#include <numeric>

#include "controls/image_files.h"
#include "printing/page_grid.h"
#include "printing/printer.h"
#include "runtime/date.h"
#include "runtime/settings.h"

namespace ze {
namespace {

constexpr double kMmPerCm = 10;

// The most that ExtTextOut takes, and far more than any paper. Longer texts break a recording.
constexpr size_t kLongestText = 8192;

// Drops the fraction toward zero: 12.9 becomes 12, and -0.5 becomes 0.
int Whole(double units) { return static_cast<int>(units); }

// Scales by the units that span a known length: 2.5 cm on 2000 units over 200 mm is 2.5 * 10 *
// 2000 / 200 = 250. A length of 0 mm gives 0 instead of a division by zero.
double CmToUnits(double centimetres, int units, int millimetres) {
    return millimetres == 0 ? 0 : centimetres * kMmPerCm * units / millimetres;
}

// How much of a width lies before the point at which a text is aligned.
double ShareBefore(TPrinter::Pad nPad) {
    return nPad == TPrinter::Pad::kRight ? 1 : nPad == TPrinter::Pad::kCenter ? 0.5 : 0;
}

UINT Alignment(TPrinter::Pad nPad) {
    return nPad == TPrinter::Pad::kRight    ? TA_RIGHT
           : nPad == TPrinter::Pad::kCenter ? TA_CENTER
                                            : TA_LEFT;
}

// How far each character moves on when the blanks make up the rest of the width; nothing for a
// text without blanks. SetTextJustification would do, but does not survive every replay of a page.
std::vector<int> Advances(HDC hDC, std::string_view cText, const TFont& oFont, int nWidth) {
    int blanks = SPACES(cText);
    if (blanks == 0) return {};
    const Selected font(hDC, oFont.hFont());
    std::vector<int> advances(cText.size());
    SIZE size{};
    // With no pointer for the count that fits, the limit of 0 is ignored, and the array receives
    // the width of the text up to and including each character.
    GetTextExtentExPointA(hDC, cText.data(), static_cast<int>(cText.size()), 0, nullptr,
                          advances.data(), &size);
    // Turns those running totals into single widths: 5, 12, 15 becomes 5, 7, 3.
    std::adjacent_difference(advances.begin(), advances.end(), advances.begin());

    // Negative when the text is wider than the target, and then the blanks shrink instead of
    // growing.
    int rest = nWidth - size.cx;
    for (size_t i = 0; i < cText.size(); ++i) {
        if (cText[i] != ' ') continue;
        // Dividing by the blanks still to come spreads the remainder without losing a unit: a rest
        // of 10 over three blanks gives 3, 3 and 4.
        const int share = rest / blanks--;
        advances[i] += share;
        rest -= share;
    }
    return advances;
}

// Adds to each channel what the alpha falls short of kOpaque. For colours already multiplied by
// their alpha, this equals laying them over white. The cap at 255 keeps a byte from wrapping
// round.
void BlendWithPaper(Dib& dib) {
    for (RGBQUAD& pixel : dib.aPixels) {
        const int paper = kOpaque - pixel.rgbReserved;
        for (BYTE* channel : {&pixel.rgbRed, &pixel.rgbGreen, &pixel.rgbBlue}) {
            *channel = static_cast<BYTE>(std::min(*channel + paper, 255));
        }
    }
}

}  // namespace

// On paper the truncated point is used as it is; otherwise pages_ converts it for the recording.
// The drawing methods here pass their coordinates through Place, so both kinds of output share one
// set of page units.
POINT TPrinter::Place(double nRow, double nCol) const {
    const POINT point{Whole(nCol), Whole(nRow)};
    return paper_ ? point : pages_.Recorded(point);
}

RECT TPrinter::Place(double nTop, double nLeft, double nBottom, double nRight) const {
    const POINT from = Place(nTop, nLeft);
    const POINT to = Place(nBottom, nRight);
    return {from.x, from.y, to.x, to.y};
}

// Measures on hDC, not on hDCOut where the text is drawn, so the result is in the units of hDC
// whatever the output is.
int TPrinter::GetTextWidth(std::string_view cText, const TFont& oFont) const {
    const Selected font(hDC.get(), oFont.hFont());
    SIZE size{};
    GetTextExtentPoint32A(hDC.get(), cText.data(), static_cast<int>(cText.size()), &size);
    return size.cx;
}

std::shared_ptr<TFont> TPrinter::NewFont(const std::string& cFaceName, int nPoints) const {
    return TFont::New({.cFaceName = cFaceName, .nHeight = -nPoints, .nLogPixelY = nLogPixelY()});
}

void TPrinter::Say(std::optional<PagePoint> at, std::string_view cText, const TFont& oFont,
                   const SayArgs& args) const {
    if (!CanDraw()) return;
    cText = cText.substr(0, kLongestText);
    const Selected font(hDCOut, oFont.hFont());
    SetTextColor(hDCOut, args.nClrText);
    SetBkMode(hDCOut, args.nBkMode);

    PagePoint start = at.value_or(PagePoint{});
    std::optional<RECT> box;
    // A width makes a cell that starts at the given column: the text is aligned within it and
    // clipped to it. Without one, the given column is itself the point of alignment.
    if (args.nWidth) {
        // With a little play, for letters that lean out of their cells.
        box = Place(start.nRow, start.nCol - 3, start.nRow + 1.5 * oFont.nHeight(),
                    start.nCol + *args.nWidth + 2);
        // Moves the column to the point of alignment, so the box must be computed before this. For
        // a cell 100 wide at column 50, right-aligned text hangs from 150 and centred text from
        // 100.
        start.nCol += *args.nWidth * ShareBefore(args.nPad);
        SetTextAlign(hDCOut, Alignment(args.nPad));
    } else if (args.nPad != Pad::kLeft) {
        // Shifts the start left by the text's own width or half of it: a text 40 wide, centred on
        // column 100, starts at 80.
        start.nCol -= GetTextWidth(cText, oFont) * ShareBefore(args.nPad);
    } else if (at) {
        // TA_LEFT also turns off TA_UPDATECP, so the coordinates count. Without a point the
        // alignment is left alone, because under TA_UPDATECP the text goes to the current position
        // and the coordinates are ignored.
        SetTextAlign(hDCOut, TA_LEFT);
    }

    std::vector<int> advances;
    if (args.nStretchTo) advances = Advances(hDC.get(), cText, oFont, Whole(*args.nStretchTo));
    const auto [x, y] = Place(start.nRow, start.nCol);
    // A null array of advances leaves the spacing to the font.
    ExtTextOutA(hDCOut, x, y, box ? ETO_CLIPPED : 0, box ? &*box : nullptr, cText.data(),
                static_cast<UINT>(cText.size()), advances.empty() ? nullptr : advances.data());
    SetTextColor(hDCOut, kBlack);
}

// The arguments come by value, so converting the width here does not change the caller's copy.
void TPrinter::CmSay(PagePoint at, std::string_view cText, const TFont& oFont, SayArgs args) const {
    if (args.nWidth) args.nWidth = CmToUnits(*args.nWidth, nHorzRes(), nHorzSize());
    Say(Cmtr2Pix(at), cText, oFont, args);
}

// The offsets come off after scaling: 100 units with an offset of 30 gives 70, and a position
// inside the offset comes out negative.
PagePoint TPrinter::Cmtr2Pix(PagePoint at) const {
    return {.nRow = CmToUnits(at.nRow, nVertRes(), nVertSize()) - nYOffset,
            .nCol = CmToUnits(at.nCol, nHorzRes(), nHorzSize()) - nXOffset};
}

void TPrinter::SayImage(PagePoint at, const std::string& cFile, const ImageArgs& args) const {
    if (!CanDraw()) return;
    const UniqueBitmap image = LOADIMG(cFile);
    const auto [x, y] = Place(at.nRow, at.nCol);
    const bool hasAlpha = HASALPHA(image.get());
    // Blending by the device is tried first. When it reports failure, the image is mixed with
    // white in memory below and drawn as an opaque one.
    if (hasAlpha && ABPAINT(hDCOut, x, y, image.get(), kOpaque, args.nWidth, args.nHeight)) return;

    std::optional<Dib> dib = DIBFROMBITMAP(image.get());
    if (!dib) return;
    if (hasAlpha) BlendWithPaper(*dib);  // a recorded page cannot blend, nor can every printer
    DIBDRAW(hDCOut, *dib, y, x, args.nWidth, args.nHeight, args.nRaster);
}

void TPrinter::SayHeader(const std::string& cTitle, const TFont& oFont, bool lNoTitle) const {
    // Not 0, which would be the top of a fresh page and lead to line 3.
    constexpr double kAboveFirstLine = 0.01;
    const ScopedValue margin(settings.margin, 1);
    const auto print = [&](const std::string& text, const LineFormat& format) {
        // Each part sets the row anew, so title, date and page number all start from the same
        // height.
        const ScopedValue row(nPrnRow, kAboveFirstLine);
        PRINTTXT({text}, *this, oFont, format);
    };
    if (!lNoTitle) {
        print(cTitle, {});
        print(DTOC(DATE()), {.lCenter = true});
    }
    print("PAG. " + std::to_string(nPage), {.lRight = true, .nLen = 78});
}

void TPrinter::SayFooter(const TFont& oFont) const {
    const ScopedValue row(nPrnRow, LinesToUnits(63, *this));
    PRINTTXT({"- " + std::to_string(nPage) + " -"}, *this, oFont, {.lCenter = true});
}

void TPrinter::SetPos(PagePoint at) const {
    const auto [x, y] = Place(at.nRow, at.nCol);
    if (CanDraw()) MoveToEx(hDCOut, x, y, nullptr);
}

void TPrinter::Line(int nTop, int nLeft, int nBottom, int nRight, const TPen* oPen) const {
    if (!CanDraw()) return;
    const Selected pen(hDCOut, oPen ? oPen->hPen() : nullptr);
    const RECT ends = Place(nTop, nLeft, nBottom, nRight);
    // LineTo draws up to the end point but leaves that point out.
    MoveToEx(hDCOut, ends.left, ends.top, nullptr);
    LineTo(hDCOut, ends.right, ends.bottom);
}

void TPrinter::Box(int nTop, int nLeft, int nBottom, int nRight, const TPen* oPen) const {
    if (!CanDraw()) return;
    const Selected pen(hDCOut, oPen ? oPen->hPen() : nullptr);
    // Rectangle fills its inside with the current brush; the hollow one keeps what is already
    // drawn there.
    const Selected hollow(hDCOut, GetStockObject(NULL_BRUSH));
    const RECT box = Place(nTop, nLeft, nBottom, nRight);
    Rectangle(hDCOut, box.left, box.top, box.right, box.bottom);
}

void TPrinter::FillRect(const RECT& aRect, const TBrush& oBrush) const {
    const RECT area = Place(aRect.top, aRect.left, aRect.bottom, aRect.right);
    // The leading colons reach the Windows function; without them the name would mean this method.
    if (CanDraw()) ::FillRect(hDCOut, &area, oBrush.hBrush());
}

}  // namespace ze
