// TPrinter: one print job on one printer. Its pages go straight to the paper or, with `lPreview`,
// into files from which the preview shows and prints them.
//
//     const auto job = TPrinter::New({.cDocument = "Fattura", .lPreview = true});
//     const auto font = job->NewFont("Arial", 10);
//     job->StartPage();
//     job->CmSay({2, 3}, "Totale", *font);
//     job->EndPage();
//     job->Preview();
//
// Positions are in the printer's units, from the top left of the printable area. A job that found
// no printer, has ended or has been cancelled takes every call and draws nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "controls/dialog.h"
#include "kit/pen.h"
#include "printing/page_files.h"
#include "printing/page_picture.h"
#include "printing/paper_document.h"

namespace ze {

class TPrinter : Pinned {
public:
    struct Args {
        std::string cDocument;
        bool lPreview = false;
        bool lNoPrint = false;              // the preview has no print button
        std::optional<std::string> cModel;  // by default the current printer
    };

    enum class Pad { kLeft, kRight, kCenter };

    struct SayArgs {
        std::optional<double> nWidth;  // of a box in which the text is aligned, and clipped
        COLORREF nClrText = kBlack;
        int nBkMode = TRANSPARENT;
        Pad nPad = Pad::kLeft;  // without a box: whether the text begins, ends or is centred there
        std::optional<double> nStretchTo;  // the width to which the blanks bring the text
    };

    struct ImageArgs {
        int nWidth = 0;  // 0 is the image's own
        int nHeight = 0;
        DWORD nRaster = SRCCOPY;
    };

    // Opens the printer, or tells the user that it cannot. Until the job ends, a box shows the page
    // number and offers to cancel, and the window that was active is disabled.
    static std::unique_ptr<TPrinter> New(const Args& args);
    explicit TPrinter(const Args& args);

    // A job that is dropped without End leaves nothing behind, and sends nothing to the paper.
    ~TPrinter();

    // Releases the printer, which now prints what it was sent, and erases the page files. Tells the
    // user if the printer has refused any of the document.
    void End();

    // With `lPreview`: shows the pages until the user closes the preview, and ends the job.
    void Preview();

    void CloseWnd();

    // StartPage handles the waiting messages: that is where a cancel takes effect.
    void StartPage();
    void EndPage();

    // Without a position, at the current one and with the alignment in force. Only Pad::kLeft and
    // a box set the alignment anew; until then one that follows the current position ignores `at`.
    void Say(std::optional<PagePoint> at, std::string_view cText, const TFont& oFont,
             const SayArgs& args) const;
    void Say(PagePoint at, std::string_view cText, const TFont& oFont) const {
        Say(at, cText, oFont, {});
    }

    // As Say, with the position and the width in centimetres from the corner of the paper.
    void CmSay(PagePoint at, std::string_view cText, const TFont& oFont, SayArgs args) const;
    void CmSay(PagePoint at, std::string_view cText, const TFont& oFont) const {
        CmSay(at, cText, oFont, {});
    }
    PagePoint Cmtr2Pix(PagePoint at) const;

    // A file that is missing or cannot be decoded draws nothing.
    void SayImage(PagePoint at, const std::string& cFile, const ImageArgs& args) const;
    void SayBitmap(PagePoint at, const std::string& cFile, const ImageArgs& args) const {
        SayImage(at, cFile, args);
    }

    // On the page grid, whose row they leave as it is. The header has the title, the date and the
    // page number, or with `lNoTitle` only the number.
    void SayHeader(const std::string& cTitle, const TFont& oFont, bool lNoTitle = false) const;
    void SayFooter(const TFont& oFont) const;

    void SetPos(PagePoint at) const;

    // Without a pen, these draw with the context's.
    void Line(int nTop, int nLeft, int nBottom, int nRight, const TPen* oPen = nullptr) const;
    void Box(int nTop, int nLeft, int nBottom, int nRight, const TPen* oPen = nullptr) const;
    void FillRect(const RECT& aRect, const TBrush& oBrush) const;

    // The printer's measures, also for a job that is recorded: of the printable area in units and
    // in millimetres, and the units of an inch. All are 0 without a printer.
    int nHorzRes() const { return GetDeviceCaps(hDC.get(), HORZRES); }
    int nVertRes() const { return GetDeviceCaps(hDC.get(), VERTRES); }
    int nHorzSize() const { return GetDeviceCaps(hDC.get(), HORZSIZE); }
    int nVertSize() const { return GetDeviceCaps(hDC.get(), VERTSIZE); }
    int nLogPixelX() const { return GetDeviceCaps(hDC.get(), LOGPIXELSX); }
    int nLogPixelY() const { return GetDeviceCaps(hDC.get(), LOGPIXELSY); }
    int GetTextWidth(std::string_view cText, const TFont& oFont) const;
    std::shared_ptr<TFont> NewFont(const std::string& cFaceName, int nPoints) const;

    const std::vector<std::string>& aMeta() const { return pages_.Names(); }

    // Tells the user that a page is missing because of its file: the first time, and no more.
    void ReportLostPage(const std::string& cFile);

    std::string cDocument;
    std::string cModel;
    UniqueDc hDC;          // empty without a printer, and after End
    HDC hDCOut = nullptr;  // the printer, or the page being recorded
    int nXOffset = 0;      // of the printable area, from the edges of the paper
    int nYOffset = 0;
    int nPage = 1;
    int nMeta = 1;  // for the caller: the job does not use it
    bool lPreview = false;
    bool lNoPrint = false;
    bool lCancel = false;
    HWND hWnd = nullptr;            // the window that is disabled meanwhile
    std::shared_ptr<TDialog> oDlg;  // the progress box
    std::optional<int> nRec;        // the record to which End takes the current table back

private:
    void Begin();
    void OpenWnd();
    bool CanDraw() const { return hDCOut && !lCancel; }

    // A point or a rectangle of the page, in the coordinates of `hDCOut`.
    POINT Place(double nRow, double nCol) const;
    RECT Place(double nTop, double nLeft, double nBottom, double nRight) const;

    std::optional<PaperDocument> paper_;  // without `lPreview`
    TControl* pageLabel_ = nullptr;       // in `oDlg`
    PageFiles pages_;
    bool lostPageReported_ = false;
};

}  // namespace ze
