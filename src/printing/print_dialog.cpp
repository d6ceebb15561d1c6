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

void AddFields(TDialog& oDlg, PrintOrder& order, int& nOpt, int nPages) {
    const auto modified = [&oDlg](auto&&...) { oDlg.lModify = true; };
    const auto selecting = [&nOpt] { return nOpt == kSelection; };
    const auto addNumber = [&](int nId, int& number, std::function<bool()> bWhen) -> TControl& {
        return TGet::ReDefine(oDlg, {.nId = nId,
                                     .bSetGet = Bind(number),
                                     .cPicture = "@9",
                                     .bWhen = bWhen,
                                     .bChange = modified});
    };

    TComboBox::ReDefine(oDlg, {.nId = kPrinter,
                               .bSetGet = Bind(order.cPrn),
                               .aItems = MakeItems(ADEVNAMES()),
                               .bChange = modified})
        .Cargo = [&order](TControl&) { return !IsBlank(order.cPrn); };
    TRadMenu::ReDefine(oDlg, {.aIds = {kAllButton, kCurrentButton, kSelectionButton},
                              .bSetGet = Bind(nOpt),
                              .bChange = modified});
    addNumber(kFirstPage, order.nSta, selecting).Cargo = [&order, nPages](TControl&) {
        return order.nSta >= 1 && order.nSta <= nPages;
    };
    addNumber(kLastPage, order.nEnd, selecting).Cargo = [&order, nPages](TControl&) {
        return order.nEnd >= order.nSta && order.nEnd <= nPages;
    };
    addNumber(kCopies, order.nCop, nullptr);
}

// One document on its way to a printer. Unless it is completed, nothing of it is printed.
class Document : Pinned {
public:
    Document(const TPrinter& oDevice, HDC hDC) : job_(oDevice), dc_(hDC) {}
    ~Document() {
        if (open_) AbortDoc(dc_);
    }

    // False when the printer refuses any of it.
    bool Print(const PrintOrder& order) {
        open_ = STARTDOC(dc_, job_.cDocument);
        if (!open_) return false;
        for (int copy = 1; copy <= order.nCop; ++copy) {
            for (int page = order.nSta; page <= order.nEnd; ++page) {
                if (!PrintPage(job_.aMeta()[page - 1])) return false;
            }
        }
        open_ = false;
        return EndDoc(dc_) > 0;
    }

    std::optional<std::string> lostFile;  // of a page that came out blank

private:
    bool PrintPage(const std::string& cFile) {
        if (StartPage(dc_) <= 0) return false;
        POPMSG({.lNextPage = true});
        const UniqueEnhMetaFile picture = WMF2EMF(cFile);
        if (!picture) lostFile = cFile;
        PageView view;
        view.nWidth = job_.nHorzRes();
        view.nHeight = job_.nVertRes();
        view.nPixelWidth = GetDeviceCaps(dc_, HORZRES);
        view.nPixelHeight = GetDeviceCaps(dc_, VERTRES);
        view.ApplyTo(dc_);
        PLAYEMF(dc_, picture.get());
        return EndPage(dc_) > 0;
    }

    const TPrinter& job_;
    HDC dc_;
    bool open_ = false;
};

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

    if (nOpt == kAll) std::tie(order.nSta, order.nEnd) = std::pair(1, nPages);
    if (nOpt == kCurrent) order.nSta = order.nEnd = nPage;
    return order;
}

void PrintRecorded(TPrinter& oDevice, const PrintOrder& order) {
    const bool onOwnPrinter = order.cPrn == oDevice.cModel;
    const UniqueDc otherPrinter = onOwnPrinter ? UniqueDc() : PrinterDc(order.cPrn);
    if (!onOwnPrinter && !otherPrinter) return ReportMissingPrinter(order.cPrn);

    bool refused = false;
    std::optional<std::string> lostFile;
    POPMSG({.lPageMode = true});
    Recover([&] {
        Document document(oDevice, (onOwnPrinter ? oDevice.hDC : otherPrinter).get());
        refused = !document.Print(order);
        lostFile = document.lostFile;
    });
    POPMSG();
    if (refused) ReportRefusedDocument(order.cPrn);
    if (lostFile) oDevice.ReportLostPage(*lostFile);
}

}  // namespace ze
