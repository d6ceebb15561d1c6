// Printing a job's recorded pages: the question, and the document that it leads to.
#pragma once

#include "printing/printer.h"

namespace ze {

struct PrintOrder {
    std::string cPrn;
    int nSta = 1;  // the first and the last page
    int nEnd = 1;
    int nCop = 1;
};

// `nPage` is the page that the user is looking at. Nothing when the dialog is cancelled.
std::optional<PrintOrder> AskForPrintOrder(const TPrinter& oDevice, int nPage);

// One document of collated copies, each page stretched over the printable area of that printer.
// The wait popup counts the pages, and whatever fails is reported.
void PrintRecorded(TPrinter& oDevice, const PrintOrder& order);

}  // namespace ze
