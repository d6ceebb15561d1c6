/*
 * Wraps long texts by measured width and prints whole texts as jobs of their own. AMEMOLINE calls
 * PLEFT again and again for the longest piece that fits, then moves the break back to a blank.
 * MEMOPRT breaks lines by character count instead and relies on the process-wide row of the page
 * grid to tell when a page is fresh or full.
 */
#include "printing/long_texts.h"

#include <algorithm>

#include "runtime/expression.h"
#include "runtime/memo_lines.h"
#include "runtime/settings.h"
#include "runtime/text.h"
#include "tables/records.h"
#include "win32/code_page.h"

namespace ze {
namespace {

constexpr size_t kLongestLine = 254;
constexpr int kLastTextLine = 60;

std::vector<std::string> HeaderTexts(const std::string& cItem) {
    std::vector<std::string> texts;
    // A blank item yields no texts, but PRINTTXT still advances the row for it, which leaves an
    // empty line in the header.
    if (IsBlank(cItem)) return texts;
    for (const Value& value : EvaluateEachInArea(Expression(cItem)))
        texts.push_back(value.AsText());
    return texts;
}

}  // namespace

std::string PLEFT(std::string_view cText, double nLen, const TPrinter& oPrn, const TFont& oFont) {
    // For a text of blanks alone, npos + 1 wraps to 0 and the result is empty.
    cText = cText.substr(0, cText.find_last_not_of(' ') + 1);
    const size_t paragraph = std::min(cText.find(kCrLf), cText.size());
    const auto fits = [&](size_t length) {
        return oPrn.GetTextWidth(cText.substr(0, length), oFont) <= ColumnsToUnits(nLen, oPrn);
    };

    size_t length = 1;
    while (length < paragraph && fits(length + 1)) ++length;
    // When the whole paragraph fits, its CR LF goes along: "ab", CR LF, "cd" gives four
    // characters. Without a CR LF, substr stops at the end of the text.
    return std::string(cText.substr(0, length < paragraph ? length : paragraph + kCrLf.size()));
}

std::vector<std::string> AMEMOLINE(std::string_view cText, std::optional<double> nLen,
                                   const TPrinter& oPrn, const TFont& oFont) {
    const std::string text = ToAnsi(cText);
    const double columns = nLen.value_or(kGridColumns - 2 * settings.margin);
    std::vector<std::string> lines;
    for (size_t position = 0; position < text.size();) {
        std::string line = PLEFT(std::string_view{text}.substr(position), columns, oPrn, oFont);
        const size_t end = position + line.size();
        // `end` was taken before the two characters shrink to one mark, so it still points past
        // the CR LF.
        if (line.ends_with(kCrLf)) {
            line.replace(line.size() - kCrLf.size(), kCrLf.size(), 1, kParagraphEnd);
            position = end;
        } else if (end == text.size() || text[end] == ' ') {
            // Skips the one blank at the break. This also moves the loop on when only blanks
            // remain and PLEFT returns nothing.
            position = end + 1;
        } else if (const size_t blank = line.rfind(' '); blank != std::string::npos) {
            // With room for nine characters, "one two three" gives "one two t"; the blank at 7
            // cuts it to "one two", and the next line starts at 8. A word with no blank before it
            // is split where the room ends.
            line.resize(blank);
            position += blank + 1;
        } else {
            position = end;
        }
        lines.push_back(std::move(line));
    }
    if (!lines.empty() && !lines.back().ends_with(kParagraphEnd)) lines.back() += kParagraphEnd;
    return lines;
}

std::string MEMOADJ(std::string_view cText) {
    std::string marked = STRTRAN(cText, kCrLf, kParagraphEnd + std::string(kCrLf));
    // An empty text becomes a single mark here, whereas AMEMOLINE returns no lines for it.
    if (!marked.ends_with(kParagraphEnd)) marked += kParagraphEnd;
    return marked;
}

void MEMOPRT(std::string_view cText, const std::string& cTitle,
             const std::vector<std::string>& aHeader, bool lFooter) {
    const auto oPrn = TPrinter::New({.cDocument = cTitle});
    const auto oFont = oPrn->NewFont("Courier New", 10);
    // The row outlives this job, so it must be 0 again for the next user of the grid.
    const AtExit freshPage([] { SETPROW(0); });
    const auto endPage = [&] {
        if (lFooter) oPrn->SayFooter(*oFont);
        oPrn->EndPage();
        SETPROW(0);
    };

    oPrn->StartPage();
    for (const std::string& line : MemoLines(cText, kLongestLine)) {
        if (CurrentLine(*oPrn) >= kLastTextLine) {
            endPage();
            oPrn->StartPage();
        }
        if (CurrentLine(*oPrn) == 0) {
            for (const std::string& item : aHeader) PRINTTXT(HeaderTexts(item), *oPrn, *oFont);
        }
        PRINTTXT({line}, *oPrn, *oFont);
    }
    endPage();
    oPrn->End();
}

}  // namespace ze
