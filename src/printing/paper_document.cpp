#include "printing/paper_document.h"

#include "kit/printers.h"
#include "kit/win_calls.h"
#include "services/file_calls.h"
#include "services/messages.h"

namespace ze {
namespace {

// A driver that writes files asks where to, at the start or at the end, and its dialog can change
// the current folder of the whole process.
auto KeepCurrentFolder() {
    return AtExit([folder = FULLNAME(".")] { SETCURDIR(folder); });
}

}  // namespace

PaperDocument::PaperDocument(HDC hDC, const std::string& cName) : dc_(hDC) {
    const auto folder = KeepCurrentFolder();
    open_ = STARTDOC(dc_, cName);
    refused_ = !open_;
}

PaperDocument::~PaperDocument() {
    if (open_) AbortDoc(dc_);
}

void PaperDocument::StartPage() { refused_ |= ::StartPage(dc_) <= 0; }

void PaperDocument::EndPage() { refused_ |= ::EndPage(dc_) <= 0; }

void PaperDocument::End() {
    if (!std::exchange(open_, false)) return;
    const auto folder = KeepCurrentFolder();
    refused_ |= win::EndDoc(dc_) <= 0;
}

void ReportMissingPrinter(const std::string& cModel) {
    POPMSG("Impossibile trovare la stampante " + cModel + ".", MsgKind::kInformation);
}

void ReportRefusedDocument(const std::string& cModel) {
    POPMSG("Impossibile stampare il documento sulla stampante " + cModel + ".",
           MsgKind::kInformation);
}

}  // namespace ze
