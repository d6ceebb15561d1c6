#include "app/print_command.h"

#include "printing/page_grid.h"
#include "runtime/text.h"

namespace ze {
namespace {

constexpr char kFormFeed = '\f';
constexpr char kEndOfJob = '\x03';

void Open(OpenJob& job) {
    job.oActivePrinter = TPrinter::New({.cDocument = "ZE Zuzavez", .lPreview = true});
    job.oPrinterFont = job.oActivePrinter->NewFont("Courier New", 10);
    job.oActivePrinter->StartPage();
}

void EndPage(TPrinter& printer) {
    printer.EndPage();
    SETPROW(0);
}

void TurnPage(TPrinter& printer) {
    EndPage(printer);
    printer.StartPage();
}

// Blank lines may run off the foot, so that padding before a form feed makes no empty page.
void PrintText(OpenJob& job, const std::string& cLine) {
    if (!job.oActivePrinter) Open(job);
    TPrinter& printer = *job.oActivePrinter;
    if (!IsBlank(cLine) && CurrentLine(printer) + PFEED() >= kGridLines) TurnPage(printer);
    PRINTTXT({cLine}, printer, *job.oPrinterFont);
}

// Takes the job over, so that it is gone however the preview ends.
void Finish(const OpenJob job) {
    EndPage(*job.oActivePrinter);
    job.oActivePrinter->Preview();
}

}  // namespace

void PRINT_(Line& line, OpenJob& job) {
    const std::string cLine = WAITSTRING(line);
    SENDSTR(line, kAccepted);
    if (cLine.starts_with(kFormFeed)) {
        if (job.oActivePrinter) TurnPage(*job.oActivePrinter);
    } else if (cLine.starts_with(kEndOfJob)) {
        if (job.oActivePrinter) Finish(std::move(job));
    } else {
        PrintText(job, cLine);
    }
}

}  // namespace ze
