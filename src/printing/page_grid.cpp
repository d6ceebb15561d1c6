#include "printing/page_grid.h"

#include <algorithm>
#include <cmath>

#include "runtime/settings.h"
#include "runtime/text.h"
#include "win32/code_page.h"

namespace ze {
namespace {

constexpr int kHeadLines = 2;  // left free for SayHeader

std::string Joined(const std::vector<std::string>& aText) {
    std::string line = aText.front();
    for (size_t i = 1; i < aText.size(); ++i) line += ' ' + aText[i];
    return line;
}

// Gives the text cells a colour until the end of the scope.
class [[nodiscard]] TextBackground : Pinned {
public:
    TextBackground(HDC hDC, std::optional<COLORREF> color) : dc_(color ? hDC : nullptr) {
        if (!dc_) return;
        // A recorded page cannot be asked, and starts out with white.
        if (GetObjectType(dc_) != OBJ_METADC) previous_ = GetBkColor(dc_);
        SetBkColor(dc_, *color);
    }
    ~TextBackground() {
        if (dc_) SetBkColor(dc_, previous_);
    }

private:
    HDC dc_;
    COLORREF previous_ = kWhite;
};

// One call of PRINTTXT, from where the text is known to begin at a column of the current row.
struct GridLine {
    void Print();
    void PrintInBox();
    void Stretch();
    void MoveTo(double nColumn, UINT nAlignment) const;

    const TPrinter& oPrn;
    const TFont& oFont;
    const LineFormat& format;
    TPrinter::SayArgs style;
    std::string cLine;
    double nCol = format.nCol.value_or(0) + settings.margin;
};

void GridLine::Print() {
    if (format.lRight) {
        MoveTo(nCol + format.nLen.value_or(cLine.size()), TA_RIGHT);
        style.nPad = TPrinter::Pad::kRight;
    } else if (format.lCenter) {
        MoveTo(format.nLen ? nCol + *format.nLen / 2 : kGridColumns / 2.0, TA_CENTER);
        style.nPad = TPrinter::Pad::kCenter;
    } else {
        MoveTo(nCol, TA_LEFT);
        if (format.lJustify) Stretch();
    }

    if (format.nWidth) {
        PrintInBox();
    } else {
        oPrn.Say(std::nullopt, cLine, oFont, style);
    }
}

// A box does not move the current position, so that is put at its end for whatever follows.
void GridLine::PrintInBox() {
    style.nWidth = ColumnsToUnits(*format.nWidth, oPrn);
    oPrn.Say(PagePoint{nPrnRow, ColumnsToUnits(nCol, oPrn)}, cLine, oFont, style);
    MoveTo(nCol + *format.nWidth, TA_LEFT);
}

void GridLine::Stretch() {
    cLine = ALLTRIM(cLine);
    if (cLine.ends_with(kParagraphEnd)) {
        cLine.pop_back();
    } else {
        const double columns = format.nWidth.value_or(kGridColumns - settings.margin - nCol);
        style.nStretchTo = ColumnsToUnits(columns, oPrn);
    }
}

void GridLine::MoveTo(double nColumn, UINT nAlignment) const {
    oPrn.SetPos({nPrnRow, ColumnsToUnits(nColumn, oPrn)});
    SetTextAlign(oPrn.hDCOut, nAlignment | TA_UPDATECP);
}

}  // namespace

int CurrentLine(const TPrinter& oPrn) {
    const double lineHeight = LinesToUnits(1, oPrn);
    return lineHeight > 0 ? std::lround(nPrnRow / lineHeight) : 0;
}

void PRINTTXT(const std::vector<std::string>& aText, const TPrinter& oPrn, const TFont& oFont,
              const LineFormat& format) {
    if (nPrnRow == 0) nPrnRow = LinesToUnits(kHeadLines, oPrn);
    if (!format.nCol) nPrnRow += LinesToUnits(nPrnFeed, oPrn);
    if (aText.empty() || !oPrn.hDCOut) return;

    const std::string cLine = ToAnsi(Joined(aText));
    const TextBackground background(oPrn.hDCOut, format.nClrBack);
    const TPrinter::SayArgs style{.nClrText = format.nClrText,
                                  .nBkMode = format.nClrBack ? OPAQUE : TRANSPARENT};
    if (format.nCol == 0) {
        oPrn.Say(std::nullopt, cLine, oFont, style);
    } else {
        GridLine{oPrn, oFont, format, style, cLine}.Print();
    }
}

int SPACES(std::string_view cText) { return static_cast<int>(std::ranges::count(cText, ' ')); }

}  // namespace ze
