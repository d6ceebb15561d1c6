/*
 * Asks which recorded pages to print, on which printer and how often, and then replays their files
 * to that printer as one document. AskForPrintOrder binds the dialog's fields directly to a
 * PrintOrder and settles the page range once the dialog is confirmed. PrintRecorded finds the
 * device context, has PrintDocument send the pages, and reports what went wrong only after the
 * printing is over.
 */
#include "printing/print_dialog.h"

#include "controls/combo_box.h"
#include "controls/get.h"
#include "kit/radio_menu.h"
#include "printing/printer_choice.h"
#include "runtime/errors.h"
#include "services/close_check.h"
#include "services/messages.h"

namespace ze {
namespace {

// The items of the dialog.
constexpr int kPrinter = 101;
constexpr int kAllButton = 102;
constexpr int kCurrentButton = 103;
constexpr int kSelectionButton = 104;
constexpr int kFirstPage = 105;
constexpr int kLastPage = 106;
constexpr int kCopies = 107;

// The radio buttons, as their group numbers them.
constexpr int kAll = 1;
constexpr int kCurrent = 2;
constexpr int kSelection = 3;

// The fields keep references to order and nOpt, so both must outlive the dialog's use of them.
void AddFields(TDialog& oDlg, PrintOrder& order, int& nOpt, int nPages) {
    const auto modified = [&oDlg](auto&&...) { oDlg.lModify = true; };
    const auto selecting = [&nOpt] { return nOpt == kSelection; };
    const auto addNumber = [&](int nId, const char* cVarName, int& number,
                               std::function<bool()> bWhen) -> TControl& {
        TGet& field = TGet::ReDefine(oDlg, {.nId = nId,
                                            .bSetGet = Bind(number),
                                            .cPicture = "@9",
                                            .bWhen = bWhen,
                                            .bChange = modified});
        field.cVarName = cVarName;
        return field;
    };

    TComboBox& printers = TComboBox::ReDefine(oDlg, {.nId = kPrinter,
                                                     .bSetGet = Bind(order.cPrn),
                                                     .aItems = MakeItems(ADEVNAMES()),
                                                     .bChange = modified});
    printers.cVarName = "cPrn";
    printers.Cargo = [&order](TControl&) { return !IsBlank(order.cPrn); };
    // The group's value is a place in aIds counted from 1, so this order has to match kAll,
    // kCurrent and kSelection.
    TRadMenu::ReDefine(oDlg, {.aIds = {kAllButton, kCurrentButton, kSelectionButton},
                              .bSetGet = Bind(nOpt),
                              .bChange = modified});
    addNumber(kFirstPage, "nSta", order.nSta, selecting).Cargo = [&order, nPages](TControl&) {
        return order.nSta >= 1 && order.nSta <= nPages;
    };
    // Compares with the first page as it stands at the time of the call: of 12 pages, 3 to 5
    // passes and 5 to 3 does not.
    addNumber(kLastPage, "nEnd", order.nEnd, selecting).Cargo = [&order, nPages](TControl&) {
        return order.nEnd >= order.nSta && order.nEnd <= nPages;
    };
    addNumber(kCopies, "nCop", order.nCop, nullptr);
}

// Stretches the page over the printable area. False when its file cannot be read.
bool PlayPage(HDC hDC, const TPrinter& oDevice, const std::string& cFile) {
    const UniqueEnhMetaFile picture = WMF2EMF(cFile);
    PageView view;
    // The source size is that of the printer that recorded the page, the target size that of hDC.
    // A page 4800 units wide is thus halved on a printer with 2400 dots.
    view.nWidth = oDevice.nHorzRes();
    view.nHeight = oDevice.nVertRes();
    view.nPixelWidth = GetDeviceCaps(hDC, HORZRES);
    view.nPixelHeight = GetDeviceCaps(hDC, VERTRES);
    view.ApplyTo(hDC);
    PLAYEMF(hDC, picture.get());
    return static_cast<bool>(picture);
}

// What PrintDocument hands back, so that no message interrupts an open document. With several lost
// pages, lostFile names the last.
struct Mishaps {
    bool refused = false;
    std::optional<std::string> lostFile;  // of a page that came out blank
};

// Stops at the first refusal, and withdraws the document.
Mishaps PrintDocument(HDC hDC, const TPrinter& oDevice, const PrintOrder& order) {
    Mishaps mishaps;
    PaperDocument document(hDC, oDevice.cDocument);
    for (int copy = 1; copy <= order.nCop && !document.IsRefused(); ++copy) {
        // The pages run inside the copies, which collates them: pages 2 to 3 in two copies come
        // out as 2, 3, 2, 3.
        for (int page = order.nSta; page <= order.nEnd && !document.IsRefused(); ++page) {
            POPMSG({.lNextPage = true});
            document.StartPage();
            const std::string& cFile = oDevice.aMeta()[page - 1];
            // An unreadable file does not stop the job: the page is still ended and the next one
            // follows.
            if (!PlayPage(hDC, oDevice, cFile)) mishaps.lostFile = cFile;
            document.EndPage();
        }
    }
    // After a refusal End is skipped, so the document is still open when its destructor runs, and
    // that aborts it.
    if (!document.IsRefused()) document.End();
    // Read after End, which can itself be refused.
    mishaps.refused = document.IsRefused();
    return mishaps;
}

}  // namespace

std::optional<PrintOrder> AskForPrintOrder(const TPrinter& oDevice, int nPage) {
    const int nPages = static_cast<int>(oDevice.aMeta().size());
    PrintOrder order{.cPrn = oDevice.cModel, .nEnd = nPages};
    int nOpt = kAll;

    const auto oDlg = NewPlainDialog({.cResName = "PRINT"});
    AddFields(*oDlg, order, nOpt, nPages);
    BindConfirmButton(*oDlg);
    BindCancelButton(*oDlg);
    oDlg->Activate({.bValid = CloseCheck(*oDlg, false), .lResize16 = true});
    if (!WasConfirmed(*oDlg)) return std::nullopt;

    // Only a selection keeps the numbers in the fields. The other choices overwrite them: with
    // page 4 on view, the current page becomes 4 to 4.
    if (nOpt == kAll) std::tie(order.nSta, order.nEnd) = std::pair(1, nPages);
    if (nOpt == kCurrent) order.nSta = order.nEnd = nPage;
    return order;
}

void PrintRecorded(TPrinter& oDevice, const PrintOrder& order) {
    const bool onOwnPrinter = order.cPrn == oDevice.cModel;
    // Owns the context of another printer until this function returns; hDC only borrows it, or the
    // job's own.
    const UniqueDc otherPrinter = onOwnPrinter ? UniqueDc() : PrinterDc(order.cPrn);
    const HDC hDC = (onOwnPrinter ? oDevice.hDC : otherPrinter).get();
    if (!hDC) return ReportMissingPrinter(order.cPrn);

    Mishaps mishaps;
    POPMSG({.lPageMode = true});
    // If PrintDocument throws, the assignment does not take place and mishaps stays empty, so
    // neither report below is made.
    Recover([&] { mishaps = PrintDocument(hDC, oDevice, order); });
    POPMSG();
    // As they came about: no page is printed after a refusal.
    if (mishaps.lostFile) oDevice.ReportLostPage(*mishaps.lostFile);
    if (mishaps.refused) ReportRefusedDocument(order.cPrn);
}

}  // namespace ze
