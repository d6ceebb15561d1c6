/*
 * Drives the print preview and its dialog with simulated input, and prints recorded pages without
 * a window. Show runs the preview while a script pushes buttons and presses keys, and then leaves
 * it. RecordPages gives a page its number twice: as the red of a square, which Shown reads off the
 * screen, and as text, which TakePaper reads from the printer's file. Show sets the window that
 * the bar and page helpers use, and OpenDialog the dialog for Click, Enter and Confirm, which work
 * only after it.
 */
#include "controls/bitmap_button.h"
#include "controls/scroll_bar.h"
#include "printing/page_control.h"
#include "printing/print_dialog.h"
#include "printing/printing_fixture.h"
#include "runtime/text.h"
#include "services/file_calls.h"
#include "support/process.h"

namespace ze {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The bar's buttons, and the items of the print dialog.
enum Button { kFirst, kPrevious, kNext, kLast, kZoom, kPrint, kExit };
// Control ids for GetDlgItem. Those without a value count on from the one before, so kFrom is 105,
// kCopies 107 and kCancel 202, and an item put in between shifts those behind it.
enum Item { kPrinter = 101, kAll, kCurrent, kSelection, kFrom, kTo, kCopies, kOk = 201, kCancel };

class Preview : public PrintingTest {
protected:
    // Page n says "pn", and has a square in its middle whose red is n.
    void RecordPages(int count) {
        Record(kLaser);
        for (int page = 1; page <= count; ++page) {
            if (page > 1) job->StartPage();
            const POINT middle{job->nHorzRes() / 2, job->nVertRes() / 2};
            // Red can number pages only up to 254: white paper reads as 255, which Shown's callers
            // take for no square.
            job->FillRect({middle.x - 200, middle.y - 200, middle.x + 200, middle.y + 200},
                          *TBrush::New(RGB(page, 128, 255)));
            job->Say({300, 300}, "p" + std::to_string(page), *font);
            job->EndPage();
        }
    }

    // Runs the script in the preview of so many pages, and then leaves by the last button.
    void Show(int pages, const std::function<void()>& script) {
        // A test that must set up the job first records its own pages, and the count given here is
        // then not used.
        if (!job) RecordPages(pages);
        const auto running = LoopScope();
        user::Drive([&] { job->Preview(); },
                    [&] {
                        user::WaitUntil([] { return IsZoomed(GetActiveWindow()); }, "the preview");
                        window = WindowOf(user::AwaitWindow("Prova"));
                        script();
                        // Taken from the back and not by kExit, which is 6: with lNoPrint the bar
                        // has six buttons, 0 to 5.
                        user::Click(window->oBar->aControls.back()->hWnd);
                    });
    }

    template <class Control>
    Control& Find(int skipped = 0) const {
        // Only a control of the wanted type lowers the count, as && stops before it for the
        // others. With skipped at 1, the first match brings it to 0 and the second is returned.
        for (const auto& control : window->aControls) {
            auto* found = dynamic_cast<Control*>(control.get());
            if (found && skipped-- == 0) return *found;
        }
        throw std::runtime_error("no such control");
    }

    TMetaFile& Page() const { return Find<TMetaFile>(); }
    void Push(Button button) const { user::Click(window->oBar->aControls.at(button)->hWnd); }

    // The page whose square is in the middle of the view; 255 when none is.
    int Shown() const {
        const Pixels pixels(Page().hWnd);
        return GetRValue(pixels.at(pixels.width() / 2, pixels.height() / 2));
    }

    void OpenDialog() {
        Push(kPrint);
        dialog = user::AwaitWindow("Stampa");
    }

    void Click(Item item) const { user::Click(GetDlgItem(dialog, item)); }

    void Enter(Item item, const std::string& text) const {
        // SetFocus reaches only windows of the calling thread, so the dialog's own thread has to
        // do it, before any key is typed.
        user::OnGuiThread([&] { SetFocus(GetDlgItem(dialog, item)); });
        user::Settle();
        user::Type(text);
    }

    // The printer's file is complete once it ends in %%EOF. The preview must then be back before a
    // script pushes its next button. TakePaper erases the file, so a second Confirm on the same
    // printer cannot mistake the first one's paper for its own.
    std::vector<std::string> Confirm(const char* printer) const {
        Click(kOk);
        user::WaitUntil(
            [&] { return MEMOREAD(PaperFile(printer)).value_or("").ends_with("%%EOF\n"); },
            "the paper");
        user::AwaitWindow("Prova");
        return TakePaper(printer);
    }

    TWindow* window = nullptr;
    HWND dialog = nullptr;
};

TEST_F(Preview, TakesThePlaceOfTheActiveWindowAndEndsTheJob) {
    const auto below = TWindow::New({.cCaption = "Sotto"});
    const auto running = LoopScope();
    below->Activate();
    user::AwaitWindow("Sotto");
    RecordPages(1);
    job->lNoPrint = true;
    Show(1, [&] {
        EXPECT_FALSE(IsWindowVisible(below->hWnd));
        EXPECT_EQ(window->oBar->aControls.size(), 6u);
        user::Press(VK_ESCAPE);
        EXPECT_EQ(Shown(), 1);
    });
    EXPECT_TRUE(IsWindowVisible(below->hWnd) && IsWindowEnabled(below->hWnd));
    EXPECT_FALSE(job->hDC);
    EXPECT_THAT(Pages(), IsEmpty());
}

TEST_F(Preview, TurnsPagesByButtonKeyWheelAndScrollBar) {
    Show(15, [&] {
        const TScrollBar& bar = Find<TScrollBar>();
        const int height = bar.nHeight();
        const auto expect = [&](int page) {
            EXPECT_EQ(Shown(), page);
            EXPECT_EQ(bar.GetPos(), page);
        };
        const Pixels firstCounter(window->oBar->hWnd);
        user::Press(VK_NEXT);
        expect(2);
        EXPECT_NE(Pixels(window->oBar->hWnd), firstCounter);

        for (const auto& [button, page] :
             {std::pair{kNext, 3}, {kLast, 15}, {kPrevious, 14}, {kFirst, 1}}) {
            Push(button);
            expect(page);
        }
        user::TurnWheel(Page().hWnd, -3);
        expect(2);
        // The end of the bar is its arrow, worth one page. The channel, 30 from the end, is worth
        // ten, as is the wheel with the middle button: 2, 3, 13 and back to 3. Ten more back stop
        // at page 1.
        user::Click(bar.hWnd, POINT{8, height - 8});
        expect(3);
        user::Click(bar.hWnd, POINT{8, height - 30});
        expect(13);
        user::OnGuiThread([&] { Page().MouseWheel(MK_MBUTTON, WHEEL_DELTA); });
        user::Settle();
        expect(3);
        user::Click(bar.hWnd, POINT{8, 30});
        expect(1);
        user::Drag(bar.hWnd, {8, 30}, {8, height - 20});
        expect(15);
    });
}

// Beside another station's job, and a station that starts meanwhile and sweeps at its start-up.
TEST_F(Preview, ShowsAndKeepsItsOwnPagesBesideOtherStations) {
    const std::string station = FolderPart(ProgramPath()) + "printing_station.exe";
    RecordPages(2);
    // The other station's squares have a red of 200, which Shown would answer if the preview
    // opened one of its pages.
    const Process other(station, "200");
    other.AwaitReady();
    Show(2, [&] {
        const Process starting(station);
        starting.AwaitEnd();
        EXPECT_EQ(Shown(), 1);
        Push(kNext);
        EXPECT_EQ(Shown(), 2);
        Screenshot(window->hWnd, "beside-others");
    });
    // The other station compares its pages and ends only after this, so AwaitEnd has to come
    // second.
    ReleaseStations();
    other.AwaitEnd();
    EXPECT_TRUE(FILE("KEPT" + std::to_string(other.id())));
    const std::string theirs = MEMOREAD(other.ReadyFile()).value_or("");
    EXPECT_THAT(theirs, HasSubstr(".WMF"));
    EXPECT_THAT(theirs, testing::Not(HasSubstr(PageFolder())));
    std::vector<std::string> folders;
    for (const auto& entry : DIRECTORY("temp\\\x7F*", {.folders = true}))
        folders.push_back(entry.name);
    EXPECT_THAT(folders, ElementsAre(NamePart(PageFolder()))) << "the ended station left its own";
}

TEST_F(Preview, ZoomsOnAClickAndKeepsItsScaleInASmallerWindow) {
    Show(2, [&] {
        const auto square = [&] { return Pixels(Page().hWnd).Count(RGB(Shown(), 128, 255)); };
        const int fitted = square();
        Screenshot(window->hWnd, "fitted");
        user::Click(Page().hWnd);
        Screenshot(window->hWnd, "zoomed");
        const int zoomed = square();
        EXPECT_EQ(Shown(), 1);
        EXPECT_GT(zoomed, 3 * fitted);
        EXPECT_FALSE(Page().oCursor);

        const double origin = Page().view.nYOrig;
        // While zoomed, the page key turns the page and keeps the origin, and the wheel scrolls by
        // 100 units instead of turning the page. The checks after both steps cover the two.
        user::Press(VK_NEXT);
        user::TurnWheel(Page().hWnd, 1);
        EXPECT_EQ(Shown(), 2);
        EXPECT_EQ(Page().view.nYOrig, origin - 100);

        user::OnGuiThread([&] { ShowWindow(window->hWnd, SW_RESTORE); });
        user::WaitUntil([&] { return window->nWidth() < 1000; }, "the smaller window");
        user::AwaitWindow("Prova");
        Push(kZoom);
        EXPECT_EQ(Shown(), 2);
        user::Click(Page().hWnd);
        // The window is smaller now, but the square must keep its zoomed area to within a
        // twentieth: that scale does not follow the window's size.
        EXPECT_NEAR(square(), zoomed, zoomed / 20);

        const TScrollBar& across = Find<TScrollBar>(1);
        const double left = Page().view.nXOrig;
        user::Click(across.hWnd, POINT{8, 8});
        EXPECT_EQ(Page().view.nXOrig, left - 100);
        Screenshot(window->hWnd, "small");
    });
}

TEST_F(Preview, PrintsWhatTheDialogAsksFor) {
    Show(3, [&] {
        OpenDialog();
        Screenshot(dialog, "print");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kFrom)));
        Enter(kCopies, "2");
        EXPECT_THAT(Confirm(kLaser), ElementsAre("p1", "p2", "p3", "p1", "p2", "p3"));

        Push(kNext);
        OpenDialog();
        Click(kSelection);
        // Nine is past the last page, but printing the current page does not use the range, so
        // this must not bring a refusal.
        Enter(kFrom, "9");
        Click(kCurrent);
        Enter(kPrinter, "B");
        EXPECT_THAT(Confirm(kDraft), ElementsAre("p2"));

        OpenDialog();
        Click(kCancel);
        user::AwaitWindow("Prova");
        EXPECT_THAT(TakePaper(kLaser), IsEmpty());
    });
}

TEST_F(Preview, RefusesWhatCannotBePrinted) {
    Show(3, [&] {
        const auto expectRefusalAt = [&](Item item) {
            Click(kOk);
            EXPECT_EQ(user::AnswerBox("Attenzione"), "Campo non valido.");
            user::AwaitWindow("Stampa");
            EXPECT_EQ(GetDlgCtrlID(user::Focus()), item);
        };
        OpenDialog();
        user::Press(VK_HOME);
        expectRefusalAt(kPrinter);
        user::Press(VK_END);
        Click(kSelection);
        Enter(kFrom, "0");
        expectRefusalAt(kFrom);
        // A range that runs backwards, 2 to 1, is blamed on its end, and so is an end of 4 among
        // three pages.
        Enter(kTo, "1");
        Enter(kFrom, "2");
        expectRefusalAt(kTo);
        Enter(kTo, "4");
        expectRefusalAt(kTo);
        Enter(kTo, "3");
        EXPECT_THAT(Confirm(kLaser), ElementsAre("p2", "p3"));
    });
}

TEST_F(Preview, ReportsWhatKeepsAPageFromThePaper) {
    RecordPages(2);
    job->CloseWnd();
    MessageBoxes boxes;
    PrintRecorded(*job, {.cPrn = "Sparita"});
    EXPECT_THAT(boxes.TakeTexts(), ElementsAre("Impossibile trovare la stampante Sparita."));

    CREATEDIR(PaperFile(kDraft));
    PrintRecorded(*job, {.cPrn = kDraft});
    REMOVEDIR(PaperFile(kDraft));
    EXPECT_THAT(boxes.TakeTexts(),
                ElementsAre("Impossibile stampare il documento sulla stampante Bozze."));

    FERASE(job->aMeta()[0]);
    // The lost page is reported once and the printing goes on, so page 2 is still the last on
    // paper.
    PrintRecorded(*job, {.cPrn = kLaser, .nEnd = 2});
    EXPECT_THAT(boxes.TakeTexts(), ElementsAre(HasSubstr("Impossibile conservare una pagina")));
    EXPECT_EQ(TakePaper(kLaser).back(), "p2");
}

// Sees each count of the wait popup, and takes the document out of the printer's queue at the
// second, as a user may do in the system's list of print jobs.
class QueueWatch {
public:
    explicit QueueWatch(HDC hPrinter) {
        printer_ = hPrinter;
        // This kind of hook runs after the window procedure has handled a message, so WindowText
        // already gives the new count. It sees only the calling thread's windows, so the watch
        // must be made on the thread that prints.
        hook_ = SetWindowsHookExA(WH_CALLWNDPROCRET, Watch, nullptr, GetCurrentThreadId());
    }
    ~QueueWatch() { UnhookWindowsHookEx(hook_); }

    std::string TakeCounts() const { return std::exchange(counted_, {}); }

private:
    static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam) {
        const auto& message = *reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (message.message == WM_SETTEXT && GetDlgCtrlID(message.hwnd) == 102) {
            counted_ += ALLTRIM(WindowText(message.hwnd));
            // The counts are joined without a gap: "1", then "12", at which the document is ended
            // beneath the job. A third count would give "123".
            if (counted_ == "12") EndDoc(printer_);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    // Static because Windows hands the hook no pointer to the object, so two watches at once would
    // share their counts and printer.
    static inline std::string counted_;
    static inline HDC printer_ = nullptr;
    HHOOK hook_;
};

constexpr char kLaserRefused[] = "Impossibile stampare il documento sulla stampante Laser.";

// A context's abort procedure is called when a document starts, and can refuse it.
TEST_F(Preview, CountsNoPageAfterThePrinterHasRefusedOne) {
    RecordPages(3);
    job->CloseWnd();
    MessageBoxes boxes;
    const QueueWatch queue(job->hDC.get());
    const auto expectRefusalAfter = [&](const char* pages) {
        PrintRecorded(*job, {.cPrn = kLaser, .nEnd = 3});
        EXPECT_EQ(queue.TakeCounts(), pages);
        EXPECT_THAT(boxes.TakeTexts(), ElementsAre(kLaserRefused));
    };
    expectRefusalAfter("12");
    SetAbortProc(job->hDC.get(), [](HDC, int) { return FALSE; });
    expectRefusalAfter("");
}

TEST_F(Preview, SaysThatAPageWasLostBeforeThePrinterRefused) {
    RecordPages(3);
    job->CloseWnd();
    MessageBoxes boxes;
    FERASE(job->aMeta()[0]);
    const QueueWatch queue(job->hDC.get());
    PrintRecorded(*job, {.cPrn = kLaser, .nEnd = 3});
    // The lost first page is counted too, and each failure has a message of its own, in the order
    // they happened.
    EXPECT_EQ(queue.TakeCounts(), "12");
    EXPECT_THAT(boxes.TakeTexts(),
                ElementsAre(HasSubstr("Impossibile conservare una pagina"), kLaserRefused));
}

// The driver of a printer that writes files asks where to, in a dialog that changes the folder.
TEST_F(Preview, PrintingLeavesTheCurrentFolderAsItWas) {
    CREATEDIR("PDF");
    RecordPages(1);
    job->CloseWnd();
    // The result matters as well as the change of folder: SetCurrentDirectory answers nonzero on
    // success, which tells GDI to go on with the document.
    SetAbortProc(job->hDC.get(), [](HDC, int) { return SetCurrentDirectoryA("PDF"); });
    PrintRecorded(*job, {.cPrn = kLaser});
    EXPECT_THAT(TakePaper(kLaser), ElementsAre("p1"));
    EXPECT_EQ(FULLNAME("."), folder.path());
}

}  // namespace
}  // namespace ze
