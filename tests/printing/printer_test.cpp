/*
 * Tests printer jobs, both those that go straight to a printer and those recorded as files for a
 * preview. Text and page order are read back by TakePaper from the printer's PostScript; positions
 * are measured as ink on the image that TurnPage draws from a recorded page. A job that prints
 * directly shows a box that counts its pages and can cancel them. The tests of the page folders
 * run station processes, which write READY, hold their pages until RELEASE exists, and then write
 * KEPT if the pages are unchanged.
 */
#include "printing/printer_choice.h"
#include "printing/printing_fixture.h"
#include "runtime/variables.h"
#include "services/file_calls.h"
#include "support/process.h"
#include "tables/records.h"
#include "tables/work_areas.h"
#include "win32/gdi_plus.h"

#include <dlgs.h>

namespace ze {
namespace {

using testing::_;
using testing::AllOf;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::Ge;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Le;
using testing::StartsWith;
using testing::UnorderedElementsAre;

using Pad = TPrinter::Pad;

class Printer : public PrintingTest {
protected:
    void PrintPage(const std::string& text) const {
        job->StartPage();
        job->Say({100, 100}, text, *font);
        job->EndPage();
    }
};

TEST_F(Printer, KeepsItsPagesWhereItBeganAndErasesThem) {
    CREATEDIR("OTHER");
    Record();
    SETCURDIR("OTHER");
    job->EndPage();
    job->StartPage();
    // "\177" is the same character as "\x7F". An octal escape ends after three digits, while
    // "\x7F1" would draw the 1 into the number.
    EXPECT_THAT(Pages(), UnorderedElementsAre("\1771.WMF", "\1772.WMF"));
    EXPECT_THAT(FilesIn(folder.path()), IsEmpty()) << "another station's preview would use them";
    job->End();
    job->End();
    EXPECT_THAT(Pages(), IsEmpty());
    EXPECT_THAT(TakePaper(kDraft), IsEmpty());

    const PrivateVariable session("VAV_TEMP", folder.path() + "\\");
    Record();
    EXPECT_THAT(FilesIn(folder.path()), ElementsAre("\1771.WMF"));
    // Dropped without a call of End, the job must still erase its page.
    job.reset();
    EXPECT_THAT(FilesIn(folder.path()), IsEmpty());
}

// Without a TEMP that takes a folder, each process makes its own in the current folder: a start
// takes nothing of those that run, and all of a killed one's.
TEST_F(Printer, KeepsItsPagesApartInTheCurrentFolderWithoutATemp) {
    SetEnvironmentVariableA("TEMP", "R:\\NOWHERE");  // no such drive
    const std::string station = FolderPart(ProgramPath()) + "printing_station.exe";
    const auto folders = [] {
        std::vector<std::string> names;
        for (const auto& entry : DIRECTORY("\x7F*", {.folders = true}))
            if (entry.isFolder) names.push_back(entry.name);
        return names;
    };
    Record();
    job->EndPage();
    EXPECT_EQ(FolderPart(PageFolder()), FULLNAME(".") + '\\');
    const Process first(station, "100"), second(station, "200");
    first.AwaitReady();
    second.AwaitReady();
    {
        const Process killed(station, "50");
        killed.AwaitReady();
        killed.Kill();
    }
    // This process, the two that run, and the killed one, which had no chance to remove its
    // folder.
    EXPECT_EQ(folders().size(), 4u);
    const Process starting(station);
    starting.AwaitEnd();
    EXPECT_EQ(folders().size(), 3u) << "only the killed process's folder goes";

    ReleaseStations();
    first.AwaitEnd();
    second.AwaitEnd();
    const std::string here = FULLNAME(".") + "\\\x7F";
    for (const Process* other : {&first, &second}) {
        EXPECT_TRUE(FILE("KEPT" + std::to_string(other->id())));
        const std::string page = MEMOREAD(other->ReadyFile()).value_or("");
        EXPECT_THAT(page, StartsWith(here));
        // The prefix already holds the mark that begins the folder's name. A second mark behind it
        // begins the file's name, so the page does not lie loose in the current folder.
        EXPECT_NE(page.find("\\\x7F", here.size()), page.npos) << "in a folder of its own";
    }
    EXPECT_THAT(folders(), ElementsAre(NamePart(PageFolder())));
    EXPECT_THAT(Pages(), ElementsAre("\1771.WMF"));
    job->End();
    EXPECT_THAT(Pages(), IsEmpty());
}

// Where a page of any number would not fit under TEMP, the pages go to a folder in the current
// one.
TEST_F(Printer, RecordsItsPagesWhateverTheLengthOfTemp) {
    const std::string station = FolderPart(ProgramPath()) + "printing_station.exe";
    // The lengths approach MAX_PATH, 260, one by one, so that an error of a single character at
    // the change of folder would show.
    for (size_t length = 220; length <= 245; ++length) {
        SetEnvironmentVariableA("TEMP", FolderOfLength(length).c_str());
        const Process other(station, "100");
        ASSERT_EQ(other.AwaitReadyOrMessage(), "") << "with a TEMP of " << length;
        ReleaseStations();
        other.AwaitEnd();
        EXPECT_TRUE(FILE("KEPT" + std::to_string(other.id()))) << length;
        // Left behind, this file would let the next round's station go on without waiting.
        FERASE("RELEASE");
    }
}

TEST_F(Printer, CoversTheActiveWindowUntilCancelledAndEnded) {
    const auto window = TWindow::New({.cCaption = "Sotto"});
    const auto running = LoopScope();
    window->Activate();
    user::AwaitWindow("Sotto");

    job = TPrinter::New({.cDocument = "Prova"});
    font = job->NewFont("Courier New", 10);
    EXPECT_EQ(job->cModel, kLaser);
    const HWND box = user::AwaitWindow("Prova");
    PrintPage("uno");
    PrintPage("due");
    Screenshot(box, "progress");
    EXPECT_EQ(WindowText(GetDlgItem(box, 102)), "2");
    EXPECT_THAT(CutTexts(box), IsEmpty());
    EXPECT_FALSE(IsWindowEnabled(window->hWnd));

    // The device goes on sending what it has, and the box counts it.
    user::Click(GetDlgItem(box, 201));
    PrintPage("tre");
    PrintPage("quattro");
    // Cancelling stops the paper but not the counting: the box reaches 4 and nPage, which is one
    // ahead, 5, while only the two pages from before the click are printed.
    EXPECT_EQ(WindowText(GetDlgItem(box, 102)), "4");
    Screenshot(box, "progress_cancelled");
    EXPECT_EQ(job->nPage, 5);
    job->End();
    EXPECT_FALSE(IsWindow(box));
    EXPECT_TRUE(IsWindowEnabled(window->hWnd));
    EXPECT_THAT(TakePaper(kLaser), ElementsAre("uno", "due"));
}

TEST_F(Printer, GoesOnWhenItsBoxIsClosed) {
    job = TPrinter::New({.cDocument = "Prova"});
    font = job->NewFont("Courier New", 10);
    const HWND box = user::AwaitWindow("Prova");
    // The close is only posted, so it takes effect when messages are next handled, during
    // PrintPage. Unlike the cancel button, it stops no page.
    PostMessageA(box, WM_CLOSE, 0, 0);
    PrintPage("uno");
    EXPECT_FALSE(IsWindow(box));
    PrintPage("due");
    job->End();
    EXPECT_THAT(TakePaper(kLaser), ElementsAre("uno", "due"));
}

TEST_F(Printer, SaysOnceThatThePrinterRefusedTheDocument) {
    constexpr char kRefused[] = "Impossibile stampare il documento sulla stampante Laser.";
    MessageBoxes boxes;
    job = TPrinter::New({});
    font = job->NewFont("Courier New", 10);
    PrintPage("uno");
    EndDoc(job->hDC.get());  // as when the document is taken out of the queue
    PrintPage("due");
    job->End();
    job->End();
    EXPECT_THAT(boxes.TakeTexts(), ElementsAre(kRefused));

    FERASE(PaperFile(kLaser));
    CREATEDIR(PaperFile(kLaser));  // which the printer finds out only at the end
    job = TPrinter::New({});
    PrintPage("uno");
    job->End();
    REMOVEDIR(PaperFile(kLaser));
    EXPECT_THAT(boxes.TakeTexts(), ElementsAre(kRefused));
}

TEST_F(Printer, WithoutAPrinterSaysSoOnceAndDoesNothing) {
    MessageBoxes boxes;
    Record("Nessuna");
    PRINTTXT({"a"}, *job, *font);
    job->CmSay({1, 1}, "b", *font);
    job->EndPage();
    job->Preview();
    job->End();
    EXPECT_THAT(boxes.TakeTexts(), ElementsAre("Impossibile trovare la stampante Nessuna."));
    EXPECT_EQ(SETPROW(), 0);
    EXPECT_THAT(Pages(), IsEmpty());
}

TEST_F(Printer, ReportsPagesThatCannotBeKeptOnce) {
    MessageBoxes boxes;
    // Folders with these names block the files of the first two pages, which therefore show no
    // ink, while the third is kept. The two losses give one message.
    CREATEDIR(PageFolder() + "\\\1771.WMF");
    CREATEDIR(PageFolder() + "\\\1772.WMF");
    Record();
    for (int page = 1; page <= 3; ++page) {
        PRINTTXT({"a"}, *job, *font);
        EXPECT_EQ(Width(TurnPage().Ink()) > 0, page == 3);
    }
    EXPECT_THAT(boxes.TakeTexts(), ElementsAre(HasSubstr(PageFolder())));
}

TEST_F(Printer, APreviewOfNothingEndsTheJobAndTheTableGoesBack) {
    DBCREATE("T", {{"NAME", FieldType::kCharacter, 5}});
    DBUSEAREA({.cFile = "T"});
    const AtExit close(DBCLOSEALL);
    DBAPPEND();
    // The job begins with the table on record 1. The next DBAPPEND moves to record 2, and the end
    // of the job has to go back to 1.
    job = TPrinter::New({.lPreview = true});
    DBAPPEND();
    job->Preview();
    EXPECT_FALSE(job->hDC);
    EXPECT_EQ(RECNO(), 1);
}

TEST_F(Printer, AlignsAndClipsText) {
    Record();
    const int width = job->GetTextWidth("abcd", *font);
    // Ten points at 300 dots an inch are 41.7 dots, and a character of Courier New is 0.6 of that
    // wide: 25 dots, or 100 for four.
    EXPECT_EQ(width, 100);
    // Without a box, 500 is the text's start, end or middle. With one, the text is aligned between
    // 500 and 500 plus the width, so up to 800 for 300. In the box of 40 the centred text would
    // reach from 470 to 570, and is cut to about the box.
    const struct {
        std::optional<double> box;
        Pad pad;
        int left, right;
    } cases[] = {
        {{}, Pad::kLeft, 500, 600},   {{}, Pad::kRight, 400, 500},   {{}, Pad::kCenter, 450, 550},
        {300, Pad::kRight, 700, 800}, {300, Pad::kCenter, 600, 700}, {40, Pad::kCenter, 497, 542},
    };
    for (const auto& [box, pad, left, right] : cases) {
        // An opaque red background fills the whole cell of the text, so its edges do not depend on
        // the letters' shapes. The row 3000.9 must lose its fraction, not round up.
        SetBkColor(job->hDCOut, kRed);
        job->Say(PagePoint{3000.9, 500}, "abcd", *font,
                 {.nWidth = box, .nBkMode = OPAQUE, .nPad = pad});
        EXPECT_THAT(TurnPage().Ink(kRed), FieldsAre(left, 3000, right, _));
    }
}

TEST_F(Printer, MeasuresCentimetresFromThePapersCorner) {
    Record();
    EXPECT_THAT(job->Cmtr2Pix({0, 0}), FieldsAre(-150, -150));  // half an inch
    SetBkColor(job->hDCOut, kRed);
    // The row of 5.08 cm is 2 inches or 600 dots, less the 150 outside the printable area: 450.
    // The box ends at 2.54 + 5.08 cm, 3 inches: 900 - 150 = 750.
    job->CmSay({5.08, 2.54}, "abcd", *font,
               {.nWidth = 5.08, .nBkMode = OPAQUE, .nPad = Pad::kRight});
    const RECT ink = TurnPage().Ink(kRed);
    EXPECT_NEAR(ink.top, 450, 4);
    EXPECT_NEAR(ink.right, 750, 4);
}

TEST_F(Printer, DrawsShapes) {
    Record();
    const TPen red({.nColor = kRed});
    // Line and Box take the row before the column, while FillRect and the measured ink are RECTs,
    // with the column first.
    job->Line(3100, 20, 3100, 2100, &red);
    EXPECT_THAT(TurnPage().Ink(kRed), FieldsAre(20, 3100, 2100, 3101));

    job->FillRect({110, 220, 130, 240}, *TBrush::New(kRed));
    job->Box(200, 100, 400, 300);
    const PageImage page = TurnPage();
    EXPECT_THAT(page.Ink(kBlack), FieldsAre(100, 200, 300, 400));
    EXPECT_THAT(page.Ink(kRed), FieldsAre(110, 220, 130, 240));
}

TEST_F(Printer, RecordsAPageThatIsLargerThanSixteenBits) {
    Record(kFine);
    const auto ink = [this] { return TurnPage(100).Ink(kRed); };
    const auto about = [](int pixel) { return AllOf(Ge(pixel - 1), Le(pixel + 1)); };
    for (const auto& [line, column] : {std::pair{3, 1}, {65, 70}}) {
        SETPROW(LinesToUnits(line, *job));
        PRINTTXT({"a"}, *job, *font, {.nCol = column, .nClrBack = kRed});
        // The 5 is the left margin that the fixture sets, to which nCol is added.
        EXPECT_THAT(ink(), FieldsAre(about(ColumnsToUnits(5 + column, *job) / 100),
                                     about(LinesToUnits(line, *job) / 100), _, _));
    }
    SetBkColor(job->hDCOut, kRed);
    job->Say(PagePoint{50'000, 35'000}, "abcd", *font, {.nWidth = 1000, .nBkMode = OPAQUE});
    EXPECT_THAT(ink(), FieldsAre(350, 500, about(360), _));

    const TPen red({.nColor = kRed});
    // The shapes share the edges of the ink between them: the line gives the left 20 and the top
    // 10, the box the right 380, and the filled rectangle the bottom 540.
    job->Line(1000, 2000, 50'000, 2000, &red);
    job->Box(40'000, 3000, 45'000, 38'000, &red);
    job->FillRect({5000, 52'000, 6000, 54'000}, *TBrush::New(kRed));
    EXPECT_THAT(ink(), FieldsAre(20, 10, about(380), 540));

    // Cut to 16 bits, this row would become 1000 and the text would show on the page.
    job->Say({0x10000 + 1000, 1000}, "far below the foot", *font);
    EXPECT_EQ(Width(TurnPage(100).Ink()), 0);
}

TEST_F(Printer, DrawsImagesWithAndWithoutAlpha) {
    const auto save = [](const wchar_t* file, Gdiplus::PixelFormat format, Gdiplus::Color color) {
        constexpr CLSID kPng{
            0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0, 0, 0xf8, 0x1e, 0xf3, 0x2e}};
        Gdiplus::Bitmap image(4, 2, format);
        for (int i = 0; i < 8; ++i) image.SetPixel(i % 4, i / 4, color);
        image.Save(file, &kPng, nullptr);
    };
    save(L"solid.png", PixelFormat24bppRGB, {255, 0, 0});
    save(L"veil.png", PixelFormat32bppARGB, {128, 0, 0, 0});

    Record();
    job->SayBitmap({10, 20}, "solid.png", {.nWidth = 40, .nHeight = 30});
    // Without a size, an image pixel takes one dot, so 4 by 2 from 100 ends at 104 and 102.
    // Anything drawn for the missing file would push those edges out to 900.
    job->SayImage({100, 100}, "veil.png", {});
    job->SayImage({900, 900}, "missing.png", {});
    const PageImage page = TurnPage();
    EXPECT_THAT(page.Ink(kRed), FieldsAre(20, 10, 60, 40));
    EXPECT_THAT(page.Ink(), FieldsAre(20, 10, 104, 102));
    // Black at an alpha of 128 leaves 255 - 128 = 127 of the white.
    EXPECT_EQ(page.at(101, 101), RGB(127, 127, 127));
}

TEST_F(Printer, TheSetUpDialogChoosesTheCurrentPrinter) {
    EXPECT_THAT(ADEVNAMES(), ElementsAre("", kDraft, kFine, kLaser));
    const auto choose = [](const char* printer, int button) {
        bool confirmed = false;
        user::Drive([&] { confirmed = PSETUP(); },
                    [&] {
                        const HWND dialog = user::AwaitWindow("Print Setup");
                        user::OnGuiThread([&] { SetFocus(GetDlgItem(dialog, cmb1)); });
                        user::Type(std::string(printer, 1));
                        user::Click(GetDlgItem(dialog, button));
                    });
        return confirmed;
    };
    EXPECT_FALSE(choose(kDraft, IDCANCEL));
    EXPECT_EQ(PRNGETNAME(), kLaser);
    EXPECT_TRUE(choose(kDraft, IDOK));
    EXPECT_EQ(TPrinter::New({.lPreview = true})->nLogPixelY(), 300);
    // The choice outlasts the dialog, as the job above shows, so Laser is made the current printer
    // again.
    EXPECT_TRUE(choose(kLaser, IDOK));
}

}  // namespace
}  // namespace ze
