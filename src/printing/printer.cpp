// A job's life: the printer, the progress box and the pages.
#include "printing/printer.h"

#include "kit/callback.h"
#include "kit/printers.h"
#include "kit/pump.h"
#include "kit/win_calls.h"
#include "printing/page_grid.h"
#include "printing/preview.h"
#include "runtime/file_name.h"
#include "services/close_check.h"
#include "services/messages.h"
#include "services/page_counter.h"
#include "tables/records.h"
#include "tables/work_areas.h"

namespace ze {

TPrinter::TPrinter(const Args& args)
    : cDocument(args.cDocument),
      cModel(args.cModel ? *args.cModel : PRNGETNAME()),
      hDC(args.cModel ? PrinterDc(cModel) : GETPRINTDEFAULT()),
      lPreview(args.lPreview),
      lNoPrint(args.lNoPrint) {}

std::unique_ptr<TPrinter> TPrinter::New(const Args& args) {
    auto job = std::make_unique<TPrinter>(args);
    job->Begin();
    return job;
}

void TPrinter::Begin() {
    if (!hDC) return ReportMissingPrinter(cModel);
    if (!lPreview) {
        if (paper_.emplace(hDC.get(), cDocument).IsRefused()) return End();  // which says so
        hDCOut = hDC.get();
    }
    const POINT offset = PRNOFFSET(hDC.get());
    nXOffset = offset.x;
    nYOffset = offset.y;
    PFEED(1);
    OpenWnd();
    if (USED()) nRec = RECNO();
}

void TPrinter::OpenWnd() {
    hWnd = GetActiveWindow();
    const PageCounter box = NewPageCounter(cDocument);
    box.number.bSetGet = Bind(nPage);
    box.cancel.bAction = [this] { lCancel = true; };
    pageLabel_ = &box.number;
    oDlg = box.dialog;
    oDlg->cVarName = "Self:oDlg";
    oDlg->Activate({.lCentered = true, .bValid = CloseCheck(*oDlg, false), .lModal = false});
    if (hWnd) win::EnableWindow(hWnd, false);
}

// The window is enabled first, so that Windows can activate it when the box goes. If that leaves
// none active, the preview would not know whose place it takes.
void TPrinter::CloseWnd() {
    if (!oDlg) return;
    const HWND covered = std::exchange(hWnd, nullptr);
    if (covered) win::EnableWindow(covered, true);
    oDlg->End();
    SYSREFRESH();
    if (covered && !GetActiveWindow()) win::SetActiveWindow(covered);
}

// Nothing may be thrown here: what a handler raises while the window is enabled waits.
TPrinter::~TPrinter() {
    if (hWnd) RunCallback([this] { win::EnableWindow(hWnd, true); });
}

void TPrinter::End() {
    if (!hDC) return;
    CloseWnd();
    if (paper_) paper_->End();
    hDCOut = nullptr;
    hDC.reset();
    pages_.Erase();
    if (nRec && USED()) DBGOTO(*nRec);
    if (paper_ && paper_->IsRefused()) ReportRefusedDocument(cModel);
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

// The box counts on after a cancel, since the device goes on sending the pages that it has.
void TPrinter::StartPage() {
    if (!hDC) return;
    pageLabel_->Refresh();
    SYSREFRESH();
    if (lCancel) return;
    if (paper_) {
        paper_->StartPage();
    } else {
        hDCOut = pages_.Open(nPage, {nHorzRes(), nVertRes()});
        if (!hDCOut) ReportLostPage(aMeta().back());
    }
}

void TPrinter::EndPage() {
    if (!hDC) return;
    ++nPage;
    if (paper_) {
        if (!lCancel) paper_->EndPage();
    } else {
        hDCOut = nullptr;
        if (!pages_.Close()) ReportLostPage(aMeta().back());
    }
}

void TPrinter::ReportLostPage(const std::string& cFile) {
    if (std::exchange(lostPageReported_, true)) return;
    POPMSG("Impossibile conservare una pagina nella cartella " + FolderPart(cFile) +
               ".;Il documento non \xE8 completo.",
           MsgKind::kInformation);
}

}  // namespace ze
