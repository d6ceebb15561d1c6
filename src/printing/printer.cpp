// A job's life: the printer, the progress box and the pages.
#include "printing/printer.h"

#include "kit/button.h"
#include "kit/picture_controls.h"
#include "kit/printers.h"
#include "kit/pump.h"
#include "kit/say.h"
#include "printing/page_grid.h"
#include "printing/preview.h"
#include "runtime/file_name.h"
#include "services/close_check.h"
#include "services/messages.h"
#include "tables/records.h"
#include "tables/work_areas.h"

namespace ze {
namespace {

// The items of the progress box.
constexpr int kPicture = 101;
constexpr int kPageNumber = 102;
constexpr int kCancel = 201;

}  // namespace

void ReportMissingPrinter(const std::string& cModel) {
    POPMSG("Impossibile trovare la stampante " + cModel + ".", MsgKind::kInformation);
}

void ReportRefusedDocument(const std::string& cModel) {
    POPMSG("Impossibile stampare il documento sulla stampante " + cModel + ".",
           MsgKind::kInformation);
}

TPrinter::TPrinter(const Args& args)
    : cDocument(args.cDocument),
      cModel(args.cModel ? *args.cModel : PRNGETNAME()),
      hDC(args.cModel ? PrinterDc(cModel) : GETPRINTDEFAULT()),
      lPreview(args.lPreview),
      lNoPrint(args.lNoPrint) {}

std::unique_ptr<TPrinter> TPrinter::New(const Args& args) {
    auto job = std::make_unique<TPrinter>(args);
    if (!job->hDC) {
        ReportMissingPrinter(job->cModel);
    } else if (!job->lPreview && !STARTDOC(job->hDC.get(), job->cDocument)) {
        job->hDC.reset();
        ReportRefusedDocument(job->cModel);
    } else {
        job->Begin();
    }
    return job;
}

void TPrinter::Begin() {
    const POINT offset = PRNOFFSET(hDC.get());
    nXOffset = offset.x;
    nYOffset = offset.y;
    PFEED(1);
    if (!lPreview) hDCOut = hDC.get();
    OpenWnd();
    if (USED()) nRec = RECNO();
}

void TPrinter::OpenWnd() {
    hWnd = GetActiveWindow();
    oDlg = NewPlainDialog({.cCaption = cDocument, .cResName = "PRINTDLG", .cVarName = "Self:oDlg"});
    TBitmap::ReDefine(oDlg, {.nId = kPicture, .cResName = "PRINT", .lTransparent = true});
    TSay::ReDefine(oDlg, {.nId = kPageNumber, .bText = [this] { return nPage; }});
    TButton::ReDefine(oDlg, {.nId = kCancel, .bAction = [this] { lCancel = true; }});
    oDlg->Activate({.lCentered = true, .bValid = CloseCheck(*oDlg, false), .lModal = false});
    if (hWnd) EnableWindow(hWnd, false);
}

// The window is enabled first, so that Windows can activate it when the box goes.
void TPrinter::CloseWnd() {
    if (!oDlg) return;
    if (hWnd) EnableWindow(std::exchange(hWnd, nullptr), true);
    oDlg->End();
    SYSREFRESH();
}

TPrinter::~TPrinter() {
    if (hWnd) EnableWindow(hWnd, true);
    if (hDC && !lPreview) AbortDoc(hDC.get());
}

void TPrinter::End() {
    if (!hDC) return;
    CloseWnd();
    if (!lPreview) EndDoc(hDC.get());
    hDCOut = nullptr;
    hDC.reset();
    pages_.Erase();
    if (nRec && USED()) DBGOTO(*nRec);
}

void TPrinter::Preview() {
    if (!hDC || !lPreview) return;
    CloseWnd();
    if (aMeta().empty()) {
        End();
    } else {
        TPreview::New(*this, lNoPrint);
    }
}

void TPrinter::StartPage() {
    if (!hDC || lCancel) return;
    oDlg->FindControl(kPageNumber)->Refresh();
    SYSREFRESH();
    if (lCancel) return;
    if (lPreview) {
        hDCOut = pages_.Open(nPage);
        if (!hDCOut) ReportLostPage(aMeta().back());
    } else {
        ::StartPage(hDC.get());
    }
}

void TPrinter::EndPage() {
    if (!hDC) return;
    ++nPage;
    if (lPreview) {
        hDCOut = nullptr;
        if (!pages_.Close()) ReportLostPage(aMeta().back());
    } else if (!lCancel) {
        ::EndPage(hDC.get());
    }
}

void TPrinter::ReportLostPage(const std::string& cFile) {
    if (std::exchange(lostPageReported_, true)) return;
    POPMSG("Impossibile conservare una pagina nella cartella " + FolderPart(cFile) +
               ".;Il documento non \xE8 completo.",
           MsgKind::kInformation);
}

}  // namespace ze
