/*
 * Prints onto recorded pages and measures where the ink lies, in columns and lines, then does the
 * same for headers, footers, line breaking and whole texts. Text under test is printed on a red
 * ground, so that the red area gives its exact cells while other text stays out of the measure.
 * Turning the page yields the finished one and starts afresh, which lets one test go through many
 * cases. Column figures count from the paper's edge and include the margin of 5.
 */
#include "printing/long_texts.h"
#include "printing/printing_fixture.h"
#include "runtime/variables.h"

namespace ze {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::EndsWith;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::StartsWith;

class PageGrid : public PrintingTest {
protected:
    PageGrid() { Record(); }

    // On red, which shows exactly where the text's cells lie.
    void Print(const std::vector<std::string>& texts, LineFormat format = {}) const {
        format.nClrBack = kRed;
        PRINTTXT(texts, *job, *font, format);
    }

    // The columns that so many characters take.
    double Columns(int characters) const {
        return job->GetTextWidth(std::string(characters, 'x'), *font) / ColumnsToUnits(1, *job);
    }

    // Left column, right column and top line.
    std::tuple<double, double, double> Place(const RECT& ink) const {
        const double column = ColumnsToUnits(1, *job);
        return {ink.left / column, ink.right / column, ink.top / LinesToUnits(1, *job)};
    }

    // The tolerance, in columns and lines, absorbs the rounding to whole device units; tests that
    // measure the ink of letters allow more.
    static auto IsAt(double left, double right, double line, double within = 0.15) {
        return FieldsAre(DoubleNear(left, within), DoubleNear(right, within),
                         DoubleNear(line, within));
    }
};

TEST_F(PageGrid, PlacesALine) {
    const double ten = Columns(10);
    const struct {
        const char* what;
        std::vector<std::string> texts;
        LineFormat format;
        double left, right, line;
    } cases[] = {
        {"at the margin", {"abcde", "ghij"}, {}, 5, 5 + ten, 3},
        {"a column does not feed", {"abcdefghij"}, {.nCol = 10}, 15, 15 + ten, 2},
        {"right", {"abcdefghij"}, {.nCol = 20, .lRight = true}, 35 - ten, 35, 2},
        {"right in a field", {"abcdefghij"}, {.lRight = true, .nLen = 60}, 65 - ten, 65, 3},
        {"centre", {"abcdefghij"}, {.nCol = 7, .lCenter = true}, 40 - ten / 2, 40 + ten / 2, 2},
        {"centre in a field",
         {"abcdefghij"},
         {.lCenter = true, .nLen = 30},
         20 - ten / 2,
         20 + ten / 2,
         3},
        {"justified", {" aa bb cc "}, {.lJustify = true}, 5, 75, 3},
        {"justified in a box", {"aa bb cc"}, {.lJustify = true, .nWidth = 30}, 5, 35, 3},
        {"a paragraph's end", {"abcde ghij\x7F"}, {.lJustify = true}, 5, 5 + ten, 3},
        {"nothing to stretch", {"abcdefghij"}, {.lJustify = true}, 5, 5 + ten, 3},
        {"endless", {std::string(70'000, 'x')}, {}, 5, 80, 3},
        {"clipped", {"abcdefghij"}, {.nWidth = 4}, 5, 9, 3},
        {"right in a box", {"abcdefghij"}, {.lRight = true, .nWidth = 30}, 35 - ten, 35, 3},
    };
    for (const auto& [what, texts, format, left, right, line] : cases) {
        Print(texts, format);
        EXPECT_THAT(Place(TurnPage().Ink(kRed)), IsAt(left, right, line)) << what;
    }
}

TEST_F(PageGrid, FeedsAndGoesOnFromTheLastText) {
    // Its stretched blanks must not carry over: the later texts hold a blank each and are measured
    // at their plain width.
    PRINTTXT({"justification ends here"}, *job, *font, {.lJustify = true});
    Print({});
    EXPECT_EQ(CurrentLine(*job), 4);
    PFEED(30);
    Print({});
    PRINTTXT({"a c"}, *job, *font);
    // Column 0 goes on where the last text ended, three characters after the margin.
    Print({"d f"}, {.nCol = 0});
    EXPECT_THAT(Place(TurnPage().Ink(kRed)), IsAt(5 + Columns(3), 5 + Columns(6), 64));

    // After a box, the next text starts at the end of the box, 5 + 1 + 10 = 16, and not at the end
    // of "abc".
    PRINTTXT({"abc"}, *job, *font, {.nCol = 1, .nWidth = 10});
    Print({"def"}, {.nCol = 0});
    EXPECT_THAT(Place(TurnPage().Ink(kRed)), IsAt(16, 16 + Columns(3), 2));

    job->End();
    Record();
    // A new job starts with a feed of 1 again.
    EXPECT_EQ(PFEED(), 1);
}

TEST_F(PageGrid, HeaderAndFooterLeaveTheRowAndTheMargin) {
    SETPROW(123);
    job->SayHeader("Elenco", *font);
    EXPECT_EQ(SETPROW(), 123);
    EXPECT_EQ(settings.margin, 5);
    // The header runs from column 1 to 79, outside the margin of 5, which is in force again
    // afterwards.
    EXPECT_THAT(Place(TurnPage().Ink()), IsAt(1, 79, 1, 0.3));

    job->SayHeader("Elenco", *font, true);
    EXPECT_THAT(Place(TurnPage().Ink()), IsAt(79 - Columns(6), 79, 1, 0.3));

    job->SayFooter(*font);
    EXPECT_EQ(SETPROW(), 0);
    EXPECT_THAT(Place(TurnPage().Ink()), IsAt(40 - Columns(5) / 2, 40 + Columns(5) / 2, 64, 0.3));
}

TEST_F(PageGrid, WrapsAtBlanks) {
    // The small surplus keeps rounding from pushing out the sixth character.
    const double six = Columns(6) + 0.1;
    EXPECT_EQ(PLEFT("abcdefghijklmnopq", six, *job, *font), "abcdef");
    EXPECT_EQ(PLEFT("abc          ", six, *job, *font), "abc");
    // A line break ends the piece and is part of it, so the caller can go on right behind it.
    EXPECT_EQ(PLEFT("ab\r\ncd", six, *job, *font), "ab\r\n");

    // The mark \x7F closes a paragraph; a line broken for want of room has none. A word of eight
    // letters is cut after six, and its rest shares the next line with "ij". The last case turns
    // an accented letter of the DOS code page into its Windows code.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"", {}},
        {"abc def", {"abc", "def\x7F"}},
        {"abcdef gh", {"abcdef", "gh\x7F"}},
        {"abcdefgh ij", {"abcdef", "gh ij\x7F"}},
        {"a\r\n\r\nb", {"a\x7F", "\x7F", "b\x7F"}},
        {"abcde\r\nx", {"abcde\x7F", "x\x7F"}},
        {"citt\x85", {"citt\xE0\x7F"}},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(AMEMOLINE(text, six, *job, *font), lines);

    // Even without any width a line takes one character, so the splitting always comes to an end.
    EXPECT_THAT(AMEMOLINE("xyz", 0, *job, *font), ElementsAre("x", "y", "z\x7F"));
    // Without a width the lines fill the space between the margins, 80 - 5 - 5 = 70 columns.
    EXPECT_EQ(AMEMOLINE(std::string(99, 'x'), {}, *job, *font)[0].size(),
              static_cast<size_t>(70 / Columns(1)));
}

TEST(LongTexts, MarksTheEndsOfParagraphs) {
    // The mark goes before each line break and at the end, but is not doubled where the text has
    // one already. An empty text still gets one.
    EXPECT_EQ(MEMOADJ("x\r\ny"), "x\x7F\r\ny\x7F");
    EXPECT_EQ(MEMOADJ("x\x7F"), "x\x7F");
    EXPECT_EQ(MEMOADJ(""), "\x7F");
}

using WholeText = PrintingTest;

TEST_F(WholeText, IsPrintedWithHeadersAndFooters) {
    const PrivateVariable who("WHO", "Rossi");
    std::string text;
    for (int line = 1; line <= 60; ++line) text += "r" + std::to_string(line) + "\r\n";
    // The header is an expression, worked out at printing time, so it can read the variable WHO.
    MEMOPRT(text, "Memo", {R"("Per", UPPER(WHO))", ""}, true);

    const auto pages = TakePaper(kLaser);
    ASSERT_EQ(pages.size(), 2u);  // each ends with its number
    // The first page holds 56 of the 60 lines. "r561" is line r56 followed by the page number 1.
    EXPECT_THAT(pages[0], AllOf(StartsWith("PerROSSIr1r2"), EndsWith("r55r561")));
    EXPECT_EQ(pages[1], "PerROSSIr57r58r59r602");
    EXPECT_EQ(SETPROW(), 0);
    EXPECT_THAT(Pages(), IsEmpty());
}

}  // namespace
}  // namespace ze
