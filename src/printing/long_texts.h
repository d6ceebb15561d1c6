// Texts of many lines on the page grid: wrapping them, and printing one whole.
#pragma once

#include "printing/page_grid.h"

namespace ze {

// The longest beginning that fits nLen columns, but at least one character. It stops after the
// first CR LF, which takes no room, and leaves out the text's trailing blanks.
std::string PLEFT(std::string_view cText, double nLen, const TPrinter& oPrn, const TFont& oFont);

// The text broken at blanks into lines of nLen columns, by default those between the margins. The
// last line of each paragraph ends with kParagraphEnd. OEM text is converted.
std::vector<std::string> AMEMOLINE(std::string_view cText, std::optional<double> nLen,
                                   const TPrinter& oPrn, const TFont& oFont);

// Puts kParagraphEnd at the end of each paragraph.
std::string MEMOADJ(std::string_view cText);

// Prints straight to the current printer, on grid lines 3 to 60. Each page begins with a line for
// each item of aHeader: expressions that yield texts, with commas between them, or nothing.
void MEMOPRT(std::string_view cText, const std::string& cTitle,
             const std::vector<std::string>& aHeader = {}, bool lFooter = false);

}  // namespace ze
