// Printing line after line, on a grid of 80 columns by 66 lines that covers the printable area.
// Columns count from the margin of the settings.
//
// The row and the feed belong to the process, so only one job at a time can use the grid. Breaking
// pages is up to the caller: EndPage, SETPROW(0), StartPage.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "printing/printer.h"

namespace ze {

inline constexpr int kGridColumns = 80;
inline constexpr int kGridLines = 66;

// Ends the last line of a paragraph, which justified printing does not stretch.
inline constexpr char kParagraphEnd = '\x7F';

// The top of the line that was printed last, in the printer's units; 0 on a fresh page.
inline double nPrnRow = 0;

// The grid lines by which each new line advances. A new job sets it back to 1.
inline double nPrnFeed = 1;

// Both answer the value as it now is.
inline double SETPROW(std::optional<double> nRow = {}) { return nPrnRow = nRow.value_or(nPrnRow); }
inline double PFEED(std::optional<double> nLines = {}) {
    return nPrnFeed = nLines.value_or(nPrnFeed);
}

inline double ColumnsToUnits(double nColumns, const TPrinter& oPrn) {
    return nColumns * oPrn.nHorzRes() / kGridColumns;
}
inline double LinesToUnits(double nLines, const TPrinter& oPrn) {
    return nLines * oPrn.nVertRes() / kGridLines;
}

// The grid line nearest to the row; 0 on a fresh page, and without a printer.
int CurrentLine(const TPrinter& oPrn);

struct LineFormat {
    // Left out: on a new line, at the margin. Otherwise on the same line: at that column or, with
    // 0, where the last text ended and aligned as that was.
    std::optional<double> nCol;

    // The first of the three flags that is set decides.
    bool lRight = false;    // ends nLen columns on; by default one for each character
    bool lCenter = false;   // over nLen columns; by default on the page
    bool lJustify = false;  // to nWidth; by default to a right margin as wide as the left one

    std::optional<double> nLen;
    std::optional<double> nWidth;  // the columns of a box that aligns and clips the text

    COLORREF nClrText = kBlack;
    std::optional<COLORREF> nClrBack;
};

// Prints the texts with blanks between them; OEM text is converted. A page begins on line 3.
void PRINTTXT(const std::vector<std::string>& aText, const TPrinter& oPrn, const TFont& oFont,
              const LineFormat& format = {});

int SPACES(std::string_view cText);

// For the kit's printing of windows, which these programs do without.
inline void PRINTBEGIN() {}
inline void PRINTEND() {}
inline void PAGEBEGIN() {}
inline void PAGEEND() {}

}  // namespace ze
