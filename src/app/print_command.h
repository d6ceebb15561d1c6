// The print command. Each takes one line of a job that stays open from command to command.
#pragma once

#include "app/line.h"
#include "printing/printer.h"

namespace ze {

// Both are empty between jobs. Dropping an open job erases its pages.
struct OpenJob {
    std::shared_ptr<TFont> oPrinterFont;
    std::unique_ptr<TPrinter> oActivePrinter;
};

// Takes a line and accepts it before acting on it. One that begins with a form feed starts a new
// page. One that begins with 0x03 ends the job, and lasts until the user has closed the preview.
// Any other is text, and opens a job if there is none.
void PRINT_(Line& line, OpenJob& job);

}  // namespace ze
